/*
 * Checks CheckRegistryRecord case by case. Each CheckCase edits the good export line, and the
 * verdict must hold the expected messages in the order the checks run, plus the good output values
 * with the listed ones replaced or dropped. FieldEdits count input columns from 0, while
 * ValueEdits count outputs from 1, so column 4 (the surname) is output 3. A line with the wrong
 * field count gives one message and no values. NoticeHeading builds the notice heading from the
 * name columns.
 */
#include "registry_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "export_reader.h"
#include "registry_fixture.h"
#include "registry_record.h"
#include "registry_run.h"

namespace registry_export {
namespace {

using testing::FieldEdits;

// A dropped output is not an empty slot: every later value moves one place left.
constexpr std::optional<std::string> kLeftOut = std::nullopt;
// Output number (1 to 26) and what it becomes; kLeftOut when the check drops it.
using ValueEdits = std::vector<std::pair<int, std::optional<std::string>>>;

// Starts from the good values and applies each edit at its 1-based output. For example, {{1,
// kLeftOut}} leaves one value fewer, beginning with good output 2, while {{21, ""}} keeps the
// count and writes output 21 empty.
std::vector<std::string> ExpectedValues(const ValueEdits& edits) {
  std::vector<std::optional<std::string>> values;
  for (const std::string& value : testing::GoodValues()) values.emplace_back(value);
  for (const auto& [output, value] : edits) values.at(static_cast<std::size_t>(output - 1)) = value;
  std::vector<std::string> kept;
  for (const auto& value : values) {
    if (value) kept.push_back(*value);
  }
  return kept;
}

// The program's own profile splits the line, so the test reads it exactly as the program does.
frame::ExportRecord RecordOf(const std::string& line) {
  return frame::SplitExportLine(line, kProgram.profile);
}

struct CheckCase {
  const char* name;
  FieldEdits fields;
  std::vector<std::string> messages;
  ValueEdits values;
  // Whether the verdict asks for the name to be split; only the cases with an empty surname or
  // first name set it.
  bool nameToSplit = false;
};

// gtest prints only the case name for a failing parameter instead of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class RegistryRecordChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RegistryRecordChecks, MessagesAndValuesInTheOrderOfTheChecks) {
  const CheckCase& c = GetParam();
  // The good fields with the case's edits, joined into one line and read back.
  const frame::ExportRecord record = RecordOf(testing::GoodLine(c.fields));
  const frame::RecordVerdict verdict = CheckRegistryRecord(record);

  std::string messages;
  for (const std::string& message : c.messages) {
    // CR LF goes between messages and never after the last one; a case with no messages expects
    // the empty string.
    messages += (messages.empty() ? "" : "\r\n") + message;
  }
  EXPECT_EQ(verdict.messages, messages);
  EXPECT_EQ(verdict.values, ExpectedValues(c.values));
  EXPECT_EQ(verdict.nameToSplit, c.nameToSplit);
  // Edits only replace column values, so every line keeps its field count and stays complete.
  EXPECT_TRUE(IsComplete(record));
}

// 45 letters: more than the 40 kept of a surname and of column 21, and the 35 kept of a first
// name.
const std::string k45Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRS";

// Blanks alone count as absent, and a failed check does not stop the next one: a 9-character
// school code and an empty tax code give two messages and drop outputs 1 and 2. Dates are written
// as YYYYMMDD, so "2010-09-13" becomes "20100913", and a four-digit year is kept as written
// ("0999-12-31" gives "09991231"). Born abroad, the municipality is written empty and the foreign
// state code is upper-cased. With neither of them, only the municipality is dropped.
INSTANTIATE_TEST_SUITE_P(
    Identity, RegistryRecordChecks,
    ::testing::Values(
        CheckCase{"complete_record", {}, {}, {}},
        CheckCase{"short_school_code_then_missing_tax_code",
                  {{0, "TOIS05300"}, {2, ""}},
                  {"Lunghezza codice meccanografico scuola (TOIS05300) errata.",
                   "Codice fiscale assente."},
                  {{1, kLeftOut}, {2, kLeftOut}}},
        CheckCase{"missing_school_code_and_year",
                  {{0, "  "}, {1, ""}},
                  {"Codice meccanografico scuola assente.", "Anno scolastico assente."},
                  {{1, kLeftOut}}},
        CheckCase{"long_tax_code",
                  {{2, "RSSMRA96C05L219KX"}},
                  {"Lunghezza codice fiscale (RSSMRA96C05L219KX) errata."},
                  {{2, kLeftOut}}},
        CheckCase{"missing_surname_asks_to_split_the_name",
                  {{4, ""}},
                  {"Cognome alunno assente."},
                  {{3, kLeftOut}},
                  true},
        CheckCase{"missing_first_name_asks_to_split_the_name",
                  {{5, ""}},
                  {"Nome alunno assente."},
                  {{4, kLeftOut}},
                  true},
        CheckCase{"long_names_are_cut",
                  {{4, k45Letters}, {5, k45Letters}},
                  {},
                  {{3, k45Letters.substr(0, 40)}, {4, k45Letters.substr(0, 35)}}},
        CheckCase{"missing_sex", {{6, ""}}, {"Sesso assente."}, {{5, kLeftOut}}},
        CheckCase{"missing_birth_date", {{7, ""}}, {"Data di nascita assente."}, {{6, kLeftOut}}},
        CheckCase{"impossible_birth_date",
                  {{7, "31/02/1997"}},
                  {"Data di nascita scritta in modo errato."},
                  {{6, kLeftOut}}},
        CheckCase{"birth_date_in_other_written_forms",
                  {{7, "5.3.96"}, {26, "2010-09-13"}, {28, "ISCRIZIONE"}, {27, "1"}},
                  {},
                  {{21, ""}, {25, "20100913"}, {26, "1"}}},
        CheckCase{
            "birth_year_written_with_four_digits", {{7, "0999-12-31"}}, {}, {{6, "09991231"}}},
        CheckCase{"born_abroad", {{8, ""}, {9, "z404"}}, {}, {{7, ""}, {8, "Z404"}}},
        CheckCase{"no_place_of_birth_drops_only_the_municipality",
                  {{8, ""}, {9, ""}},
                  {"Codice comune di nascita e codice stato estero di nascita "
                   "contemporaneamente assenti."},
                  {{7, kLeftOut}, {8, ""}}}));

// 70 characters ("VIA DEI MILLE " plus 56 digits), the length an address is cut to.
const std::string k70Chars = "VIA DEI MILLE " + std::string(56, '7');

// Column 10 goes out as output 9. The address in column 11 loses every comma, is upper-cased,
// keeps double blanks and is cut to 70 only after the commas are gone, so ",,," plus 73 characters
// gives k70Chars. An address of commas only is written empty without a message. Address,
// municipality and postcode each report their own absence, and a postcode is cut to 5 ("101220"
// gives "10122").
INSTANTIATE_TEST_SUITE_P(
    Residence, RegistryRecordChecks,
    ::testing::Values(CheckCase{"column10_written_when_present", {{10, "205"}}, {}, {{9, "205"}}},
                      CheckCase{"commas_removed_from_the_address_blanks_kept",
                                {{11, "Corso Re Umberto, 45,  scala B"}},
                                {},
                                {{10, "CORSO RE UMBERTO 45  SCALA B"}}},
                      CheckCase{"address_cut_after_its_commas_are_gone",
                                {{11, ",,," + k70Chars + "XYZ"}},
                                {},
                                {{10, k70Chars}}},
                      CheckCase{
                          "address_of_commas_only_is_written_empty", {{11, ",,"}}, {}, {{10, ""}}},
                      CheckCase{"missing_residence",
                                {{11, ""}, {12, ""}, {13, ""}},
                                {"Indirizzo residenza assente.",
                                 "Codice comune di residenza assente.", "Cap residenza assente."},
                                {{10, kLeftOut}, {11, kLeftOut}, {12, kLeftOut}}},
                      CheckCase{"postcode_cut_to_five", {{13, "101220"}}, {}, {{12, "10122"}}}));

// 30 and 15 characters: joined they make 45, and the cut to 40 leaves k30Chars plus "PRESSO FAM".
const std::string k30Chars = "BORGATA SASSI SUPERIORE 123456";
const std::string k15Chars = "PRESSO FAMIGLIA";

// Columns 14 and 15, and likewise 19 and 20, are joined and then cut to 40. Column 16 loses its
// commas, is upper-cased and is cut to 60. Column 18 is upper-cased but keeps its commas, and
// column 21 is cut to 40. None of these columns is checked for absence, and '#' or ',' in them, or
// in a name, passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    FreeColumns, RegistryRecordChecks,
    ::testing::Values(CheckCase{"columns_joined_cut_and_defaulted",
                                {{14, k30Chars},
                                 {15, k15Chars},
                                 {16, "Presso Bianchi, int. 3, " + k70Chars},
                                 {17, "L219"},
                                 {18, "x, y"},
                                 {19, "AB"},
                                 {20, "CD"},
                                 {21, k45Letters}},
                                {},
                                {{14, k30Chars + "PRESSO FAM"},
                                 {15, ("PRESSO BIANCHI INT. 3 " + k70Chars).substr(0, 60)},
                                 {16, "L219"},
                                 {17, "X, Y"},
                                 {18, "ABCD"},
                                 {19, k45Letters.substr(0, 40)}}},
                      // Output 18 is columns 19 and 20 joined, then cut to 40 characters.
                      CheckCase{"columns_19_and_20_joined_are_cut_to_forty",
                                {{19, k30Chars}, {20, k15Chars}},
                                {},
                                {{18, k30Chars + "PRESSO FAM"}}},
                      CheckCase{"first_joined_column_alone_fills_the_forty",
                                {{14, k45Letters}, {15, k15Chars}},
                                {},
                                {{14, k45Letters.substr(0, 40)}}},
                      CheckCase{"hash_and_commas_elsewhere_pass_unchanged",
                                {{4, "RO#SSI"}, {14, "A,B"}, {21, "#,#"}},
                                {},
                                {{3, "RO#SSI"}, {14, "A,B"}, {19, "#,#"}}}));

// The class year is the leading number of column 22, so "03" gives "3" and "2a" gives "2". The
// section is column 23 upper-cased and joined with column 24. With obligation type "ISCRIZIONE" in
// any case, outputs 21 and 23 are written empty and no section is needed. The school code then
// loses its leading zeros, so "0123456" gives "123456" and "TOIS01200X" gives "0". "FORMATIVO"
// writes "F" at output 22 and requires column 29, which with any other type draws a message.
INSTANTIATE_TEST_SUITE_P(
    Schooling, RegistryRecordChecks,
    ::testing::Values(
        CheckCase{"missing_class_year", {{22, ""}}, {"Anno di corso assente."}, {{20, kLeftOut}}},
        CheckCase{"class_year_read_as_leading_number", {{22, "03"}}, {}, {{20, "3"}}},
        CheckCase{"class_year_with_letter", {{22, "2a"}}, {}, {{20, "2"}}},
        CheckCase{"section_joined_with_column24", {{23, "A"}, {24, "bis"}}, {}, {{21, "ABIS"}}},
        CheckCase{
            "missing_section", {{23, ""}, {24, "BIS"}}, {"Sezione assente."}, {{21, kLeftOut}}},
        CheckCase{"enrolment_only_ignores_section_and_fulfilment",
                  {{28, "iscrizione"},
                   {23, "B"},
                   {24, "BIS"},
                   {29, "APPRENDISTATO"},
                   {26, "13/09/2010"},
                   {27, "0123456"}},
                  {},
                  {{21, ""}, {23, ""}, {25, "20100913"}, {26, "123456"}}},
        CheckCase{"enrolment_only_needs_no_section",
                  {{28, "ISCRIZIONE"}, {23, ""}, {26, "13/09/2010"}, {27, "TOIS01200X"}},
                  {},
                  {{21, ""}, {25, "20100913"}, {26, "0"}}},
        CheckCase{"training_with_fulfilment_and_withdrawal",
                  {{28, "FORMATIVO"},
                   {29, "apprendistato"},
                   {25, "f"},
                   {26, "20/12/2010"},
                   {27, "IGNORATO"}},
                  {},
                  {{22, "F"}, {23, "APPRENDISTATO"}, {24, "20101220"}}},
        CheckCase{"training_without_fulfilment",
                  {{28, "FORMATIVO"}},
                  {"Assolvimento assente."},
                  {{22, "F"}, {23, kLeftOut}}},
        CheckCase{"fulfilment_where_none_belongs",
                  {{29, "APPRENDISTATO"}},
                  {"Assolvimento presente quando non dovrebbe essere compilato."},
                  {{23, kLeftOut}}},
        CheckCase{"missing_obligation_type",
                  {{28, ""}, {23, ""}, {29, "APPRENDISTATO"}},
                  {"Sezione assente.", "Tipo obbligo assente.",
                   "Assolvimento presente quando non dovrebbe essere compilato."},
                  {{21, kLeftOut}, {22, kLeftOut}, {23, kLeftOut}}}));

// Column 25 gives the movement kind, with blanks trimmed and case ignored. "T" needs a date and a
// school, reported in enrolment words when the type is ISCRIZIONE. "F" needs a readable date at
// output 24, and any other kind ignores columns 26 and 27. Each missing part is dropped on its
// own, so a transfer without a date still writes its school.
INSTANTIATE_TEST_SUITE_P(
    Movements, RegistryRecordChecks,
    ::testing::Values(CheckCase{"enrolment_without_date_or_school",
                                {{28, "ISCRIZIONE"}, {25, "T"}},
                                {"Data di iscrizione scritta in modo errato.",
                                 "Codice scuola iscrizione assente."},
                                {{21, ""}, {25, kLeftOut}, {26, kLeftOut}}},
                      CheckCase{"no_movement_ignores_date_and_school",
                                {{25, "X"}, {26, "non una data"}, {27, "QUALSIASI"}},
                                {},
                                {}},
                      CheckCase{"withdrawal_with_unreadable_date",
                                {{25, "F"}, {26, "32/01/2011"}},
                                {"Data del ritiro scritta in modo errato."},
                                {{24, kLeftOut}}},
                      CheckCase{"transfer_with_blanks_around_the_kind",
                                {{25, " t "}, {26, "15/01/2011"}, {27, "012345"}},
                                {},
                                {{25, "20110115"}, {26, "12345"}}},
                      CheckCase{"transfer_without_school",
                                {{25, "T"}, {26, "15/01/2011"}},
                                {"Codice scuola trasferimento assente."},
                                {{25, "20110115"}, {26, kLeftOut}}},
                      CheckCase{"transfer_without_date",
                                {{25, "T"}, {27, "012345"}},
                                {"Data di trasferimento scritta in modo errato."},
                                {{25, kLeftOut}, {26, "12345"}}}));

// A line without the expected field count gets one message with the count appended right after the
// period. For example, the good line plus a TAB gives 30, the good line without its last field
// gives 28, and a line of blanks gives 0.
TEST(RegistryFieldCount, WrongCountGivesOneMessageAndNoLine) {
  struct {
    std::string line;
    std::string message;
  } const cases[] = {
      {testing::GoodLine() + "\t", "Dati alunno non correttamente compilati.30"},
      {testing::GoodLine().substr(0, testing::GoodLine().rfind('\t')),
       "Dati alunno non correttamente compilati.28"},
      {"   ", "Dati alunno non correttamente compilati.0"},
      {"TOIS05300P\t2009\tX\tROSSI MARIO\tROSSI", "Dati alunno non correttamente compilati.4"},
  };
  for (const auto& c : cases) {
    const frame::ExportRecord record = RecordOf(c.line);
    const frame::RecordVerdict verdict = CheckRegistryRecord(record);
    EXPECT_EQ(verdict.messages, c.message);
    // IsComplete agrees with the count check, and no values or split request come from an
    // incomplete line.
    EXPECT_FALSE(IsComplete(record)) << c.message;
    EXPECT_TRUE(verdict.values.empty()) << c.message;
    EXPECT_FALSE(verdict.nameToSplit) << c.message;
  }
}

TEST(RegistryNoticeHeading, NamesThePupilOrAsksToSplitTheName) {
  const frame::ExportRecord record = RecordOf(testing::GoodLine({{3, "Rossi Mario"}, {4, ""}}));
  // Without the split request the heading joins surname and first name, so the empty surname
  // leaves two blanks. With it, the full-name column 3 is upper-cased and the request is added.
  EXPECT_EQ(NoticeHeading(record, false), "Alunno  MARIO");
  EXPECT_EQ(NoticeHeading(record, true),
            "Alunno ROSSI MARIO con cognome e nome da separare correttamente");
  // A line too short to hold the names counts them as empty.
  EXPECT_EQ(NoticeHeading(RecordOf("TOIS05300P\t2009"), false), "Alunno  ");
  // Even with no name columns, the split heading still carries its request.
  EXPECT_EQ(NoticeHeading(RecordOf("TOIS05300P"), true),
            "Alunno  con cognome e nome da separare correttamente");
}

}  // namespace
}  // namespace registry_export
