/*
 * Tests the exam checks. ScoreValue must read a score field into a whole number, CheckExamRecord
 * must give its messages for records changed from a good fixture, only the valid first-test tracks
 * may pass, and IsSelected must choose the right records. Each parameterised suite names its cases
 * through PrintTo or a name generator, so a failure shows the field or case that failed. Expected
 * messages are listed in check order and joined with CR LF, as the record carries them.
 */
#include "exam_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exam_fixture.h"
#include "exam_record.h"

namespace exam_results {
namespace {

// A score field and the score it should give. nullopt means no score can hold the field, because
// it falls outside -32768 to 32767 after rounding.
struct ScoreCase {
  std::string field;
  std::optional<int> value;
};

// Prints only the field, so a failing case is named by its text in the test output.
void PrintTo(const ScoreCase& c, std::ostream* os) {
  *os << '"' << c.field << '"';
}

class ExamScoreValue : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ExamScoreValue, RoundsHalvesToEvenAndRefusesWhatNoScoreCanHold) {
  EXPECT_EQ(ScoreValue(GetParam().field), GetParam().value) << "field " << GetParam().field;
}

// Reading stops where a number cannot go on, so "7,5" gives 7 and "1..5" gives 1. "&H10" reads as
// hexadecimal 16, and "-1D9" as an exponent giving -1000000000, which is out of range. Rounding
// decides at the ends of the range: 32767.5 rounds up to 32768 and fails, while -32768.5 rounds to
// the even -32768 and passes.
INSTANTIATE_TEST_SUITE_P(
    Fields, ExamScoreValue,
    ::testing::Values(
        // Halves go to the even neighbour, other fractions to the nearest whole number.
        ScoreCase{"8.5", 8}, ScoreCase{"9.5", 10}, ScoreCase{"14.5", 14}, ScoreCase{"0.5", 0},
        ScoreCase{"2.51", 3}, ScoreCase{"2.49", 2}, ScoreCase{"-8.5", -8}, ScoreCase{"-9.5", -10},
        ScoreCase{"-0.4", 0},
        // The number the field begins with; nothing numeric reads as 0.
        ScoreCase{"7,5", 7}, ScoreCase{"28 PUNTI", 28}, ScoreCase{"ABC", 0}, ScoreCase{"", 0},
        ScoreCase{"&H10", 16}, ScoreCase{"-5", -5}, ScoreCase{"1E3", 1000}, ScoreCase{"12,5", 12},
        ScoreCase{" 7", 7}, ScoreCase{"1.5.", 2}, ScoreCase{"1..5", 1}, ScoreCase{"9.99", 10},
        ScoreCase{"1.25", 1}, ScoreCase{"0.50", 0}, ScoreCase{"3.50", 4}, ScoreCase{"12.", 12},
        // Digits alone, the usual field.
        ScoreCase{"0", 0}, ScoreCase{"00000", 0}, ScoreCase{"100", 100},
        ScoreCase{"99999", std::nullopt},
        // Around the plain form (five digits, one or two decimals), read exactly in hundredths:
        // just outside it the full reading must still give the same score.
        ScoreCase{"000012", 12}, ScoreCase{"5.", 5}, ScoreCase{".5", 0}, ScoreCase{"14.50", 14},
        ScoreCase{"14.51", 15}, ScoreCase{"14.05", 14}, ScoreCase{"32766.50", 32766},
        ScoreCase{"12.5 1", 13}, ScoreCase{"1.5E1", 15}, ScoreCase{"2.5000000000000001", 2},
        ScoreCase{"99999.5", std::nullopt},
        // The edges of the range, where rounding decides.
        ScoreCase{"32767", 32767}, ScoreCase{"32767.4", 32767}, ScoreCase{"32767.5", std::nullopt},
        ScoreCase{"32768", std::nullopt}, ScoreCase{"-32768", -32768},
        ScoreCase{"-32768.5", -32768}, ScoreCase{"-32768.6", std::nullopt},
        ScoreCase{"1E400", std::nullopt}, ScoreCase{"-1D9", std::nullopt},
        ScoreCase{"99999999999999999999999999999999999999", std::nullopt}));

using testing::Changes;
using testing::ExamRecord;
using Messages = std::vector<std::string>;

// Message texts that recur across cases. The school length message is completed by the code and ")
// errata.".
const std::string kSchoolLength = "Lunghezza codice meccanografico scuola (";
const std::string kTrack = "Codice traccia prima prova scritta errato.";
const std::string kType = "Codice tipologia terza prova scritta errato.";
const std::string kHonoursWrong = "Lode inserita in presenza di voto diverso da 100.";
const std::string kCredit = "Credito scolastico totale assente.";
const std::string kFinal = "Voto finale assente.";

// A named case: the field changes applied to the good fixture record, and the messages expected in
// check order.
struct CheckCase {
  std::string name;
  Changes changes;
  Messages messages;
};

// Prints the name, which the suite's name generator also uses as the test name.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class ExamChecks : public ::testing::TestWithParam<CheckCase> {};

// The messages as the record carries them: one per line, no line end after the last.
std::string Joined(const Messages& messages) {
  std::string joined;
  // A separator goes before every message but the first: {"a", "b"} gives "a\r\nb", and no
  // messages give the empty text that a good record carries.
  for (const std::string& message : messages) joined += (joined.empty() ? "" : "\r\n") + message;
  return joined;
}

TEST_P(ExamChecks, GivesTheMessagesInTheOrderOfTheChecks) {
  // The whole message text is compared, so both the order and the separators matter.
  EXPECT_EQ(CheckExamRecord(ExamRecord(GetParam().changes)).messages, Joined(GetParam().messages));
}

// The present pupil's scores that are empty in a record of an absent one.
Changes kNoScores(char letter) {
  // The letter is written into the presence code, and the total credit stays as the fixture has
  // it, since an absent pupil still needs it.
  const std::string code(1, letter);
  return {{kPresenceCode, code},  {kFirstTestScore, ""}, {kFirstTestTrack, ""},
          {kSecondTestScore, ""}, {kThirdTestScore, ""}, {kThirdTestType, ""},
          {kOralScore, ""},       {kFinalGrade, ""}};
}

// The school code is reported upper-cased, so "tois03400xy" appears as "TOIS03400XY". A site code
// of the wrong length gets the school length message too. An invalid presence letter such as X is
// reported in check order and asks for no scores. Honours pass only beside a final grade of 100
// with no additional points. "100.5" rounds to the even 100 and "0.4" to 0, so that case passes,
// while an absent pupil's honours still fail. Honours of "SI" are let through beside 99.
// Out-of-range scores of an absent pupil give no message.
INSTANTIATE_TEST_SUITE_P(
    Records, ExamChecks,
    ::testing::Values(
        CheckCase{"Good", {}, {}},
        // School and site codes.
        CheckCase{
            "SchoolCodeEmpty", {{kSchoolCode, ""}}, {"Codice meccanografico scuola assente."}},
        CheckCase{"SchoolCodeOfNine",
                  {{kSchoolCode, "TOIS03400"}},
                  {kSchoolLength + "TOIS03400) errata."}},
        CheckCase{"SchoolCodeOfEleven",
                  {{kSchoolCode, "tois03400xy"}},
                  {kSchoolLength + "TOIS03400XY) errata."}},
        CheckCase{"SiteCodeOfEleven",
                  {{kSiteCode, "SITE0000011"}},
                  {kSchoolLength + "SITE0000011) errata."}},
        CheckCase{"CodesAndYearMissing",
                  {{kSchoolCode, ""}, {kSchoolYear, ""}, {kSiteCode, "SITE0001"}},
                  {"Codice meccanografico scuola assente.", "Anno scolastico assente.",
                   kSchoolLength + "SITE0001) errata."}},
        CheckCase{"TaxCodeEmpty", {{kTaxCode, ""}}, {"Codice fiscale alunno assente."}},
        // The presence letter.
        CheckCase{"PresenteCountsAsP", {{kPresenceCode, "presente"}}, {}},
        CheckCase{"EmptyPresenceCountsAsP",
                  {{kPresenceCode, ""}, {kOralScore, ""}},
                  {"Punteggio colloquio assente."}},
        CheckCase{"PresenceXAfterAnEarlierMessage",
                  {{kTaxCode, ""}, {kPresenceCode, "XYZ"}},
                  {"Codice fiscale alunno assente.", "Codice Presenza (XYZ) errato."}},
        CheckCase{"InvalidLetterAsksForNoScores", kNoScores('X'), {"Codice Presenza (X) errato."}},
        CheckCase{"AbsentPupilNeedsNoScores", kNoScores('G'), {}},
        CheckCase{"AbsentPupilStillNeedsTheCredit",
                  {{kPresenceCode, "I"}, {kTotalCredit, ""}, {kOralScore, ""}},
                  {kCredit}},
        // Scores a present pupil must have.
        CheckCase{
            "EveryRowFailingOfAPresentPupil",
            {{kSchoolCode, ""},
             {kSchoolYear, ""},
             {kSiteCode, "S1"},
             {kTaxCode, ""},
             {kTotalCredit, ""},
             {kFirstTestScore, ""},
             {kFirstTestTrack, "Z"},
             {kSecondTestScore, ""},
             {kThirdTestScore, ""},
             {kThirdTestType, "Z"},
             {kOralScore, ""},
             {kFinalGrade, ""},
             {kHonours, "S"}},
            {"Codice meccanografico scuola assente.", "Anno scolastico assente.",
             kSchoolLength + "S1) errata.", "Codice fiscale alunno assente.", kCredit,
             "Punteggio prima prova scritta assente.", kTrack,
             "Punteggio seconda prova scritta assente.", "Punteggio terza prova scritta assente.",
             kType, "Punteggio colloquio assente.", kFinal, kHonoursWrong}},
        CheckCase{"ScoreThatIsNoNumberPasses", {{kOralScore, "ABC"}}, {}},
        // Track and type codes.
        CheckCase{"TrackB1", {{kFirstTestTrack, " b1 "}}, {}},
        CheckCase{"TrackB5", {{kFirstTestTrack, "B5"}}, {kTrack}},
        CheckCase{"TrackB5OfAnAbsentPupil", {{kPresenceCode, "G"}, {kFirstTestTrack, "B5"}}, {}},
        CheckCase{"TrackEmpty", {{kFirstTestTrack, ""}}, {}},
        CheckCase{"TypeH", {{kThirdTestType, "H"}}, {}},
        CheckCase{"TypeHXCountsByItsFirstLetter", {{kThirdTestType, "HX"}}, {}},
        CheckCase{"TypeI", {{kThirdTestType, "I"}}, {kType}},
        CheckCase{"TypeIOfAnAbsentPupil", {{kPresenceCode, "I"}, {kThirdTestType, "I"}}, {}},
        // Honours.
        CheckCase{"HonoursWith100", {{kHonours, "S"}, {kFinalGrade, "100"}}, {}},
        CheckCase{"HonoursWith100Rounded",
                  {{kHonours, "S"}, {kFinalGrade, "100.5"}, {kAdditionalScore, "0.4"}},
                  {}},
        CheckCase{"HonoursWith99", {{kHonours, "S"}, {kFinalGrade, "99"}}, {kHonoursWrong}},
        CheckCase{"HonoursWithAdditionalPoints",
                  {{kHonours, "S"}, {kFinalGrade, "100"}, {kAdditionalScore, "2"}},
                  {kHonoursWrong}},
        CheckCase{"HonoursOfAnAbsentPupil",
                  {{kPresenceCode, "G"}, {kHonours, "S"}, {kFinalGrade, "100"}},
                  {kHonoursWrong}},
        CheckCase{"HonoursWithAnInvalidLetter",
                  {{kPresenceCode, "X"}, {kHonours, "S"}, {kFinalGrade, "100"}},
                  {"Codice Presenza (X) errato.", kHonoursWrong}},
        CheckCase{"HonoursWithoutFinalGrade",
                  {{kHonours, "S"}, {kFinalGrade, ""}},
                  {kFinal, kHonoursWrong}},
        CheckCase{"HonoursOtherThanS", {{kHonours, "SI"}, {kFinalGrade, "99"}}, {}},
        // Scores the document cannot carry, after every other message, in line order.
        CheckCase{"ScoresOutOfRange",
                  {{kFinalGrade, "1E400"},
                   {kHonours, "S"},
                   {kTotalCredit, "40000"},
                   {kAdditionalScore, "-32769"}},
                  {kHonoursWrong, "Punteggio fuori intervallo (40000).",
                   "Punteggio fuori intervallo (-32769).", "Punteggio fuori intervallo (1E400)."}},
        CheckCase{"ScoresOutOfRangeOfAnAbsentPupil",
                  {{kPresenceCode, "G"}, {kTotalCredit, "40000"}},
                  {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Tracks are compared as whole codes: a first character alone, or a right second character
// after another first one, is no track.
TEST(ExamTrackCodes, AcceptsATheFourBTracksCAndDOnly) {
  // Each track stands alone in an otherwise good record. A valid track gives no message, and an
  // invalid one gives exactly the track message.
  const struct {
    std::string track;
    bool valid;
  } cases[] = {
      {"A", true},   {"B1", true},  {"B2", true},  {"B3", true},  {"B4", true},   {"C", true},
      {"D", true},   {"B", false},  {"B0", false}, {"B5", false}, {"A2", false},  {"C3", false},
      {"BB", false}, {"1B", false}, {"E", false},  {"AB", false}, {"B12", false}, {"B1B1", false},
      {"AA", false}, {"DD", false}, {"Z4", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckExamRecord(ExamRecord({{kFirstTestTrack, c.track}})).messages,
              c.valid ? "" : kTrack)
        << "track '" << c.track << "'";
  }
}

// The record kind and site code of one record, and whether IsSelected should take it.
struct SelectionCase {
  std::string recordKind;
  std::string siteCode;
  bool selected;
};

TEST(ExamSelection, LeavesOutRecordsOfKindsBFTAndRecordsWithoutSite) {
  // The kind is compared as a whole trimmed code in either case: "f" and " T " are left aside, but
  // "BF" is taken. A site made only of blanks counts as none, while a single letter such as "X" is
  // enough.
  const SelectionCase cases[] = {
      {"E", "SITE000001", true},  {"", "SITE000001", true}, {"B", "SITE000001", false},
      {"f", "SITE000001", false}, {" T ", "S", false},      {"BF", "SITE000001", true},
      {"E", "", false},           {"E", "   ", false},      {"", "X", true},
  };
  for (const SelectionCase& c : cases) {
    EXPECT_EQ(IsSelected(ExamRecord({{kRecordKind, c.recordKind}, {kSiteCode, c.siteCode}})),
              c.selected)
        << "kind '" << c.recordKind << "' site '" << c.siteCode << "'";
  }
}

}  // namespace
}  // namespace exam_results
