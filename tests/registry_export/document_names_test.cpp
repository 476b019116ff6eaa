/*
 * Tests the naming of the registry documents. NextYear turns the school year into the year after
 * it. The final and archive document names are built from that year, the school code and, for the
 * archive, the run stamp. ThrowUnusableSchoolYear gives the failure text when a year cannot be
 * used, and DocumentLine frames the values of one line.
 */
#include "document_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document_line.h"
#include "run_failure.h"
#include "run_harness.h"

namespace registry_export {
namespace {

// Only a run of ASCII digits counts: leading zeros drop and "9999" carries to "10000". The
// 26-digit case shows that the sum is not bounded by a machine integer. An empty text, a sign, a
// blank, a letter O or an embedded NUL gives nullopt.
TEST(RegistryNextYear, TheWholeTextMustBeAWholeNumber) {
  struct {
    std::string schoolYear;
    std::optional<std::string> next;
  } const cases[] = {
      {"2009", "2010"},
      {"02009", "2010"},
      {"1999", "2000"},
      {"9999", "10000"},
      {"0", "1"},
      {"000", "1"},
      {"99999999999999999999999999", "100000000000000000000000000"},
      {"", std::nullopt},
      {"2009/2010", std::nullopt},
      {"2009.0", std::nullopt},
      {"-1", std::nullopt},
      {"+2009", std::nullopt},
      {"20O9", std::nullopt},
      {"2009 ", std::nullopt},
      {std::string("20\0"
                   "09",
                   5),
       std::nullopt},
  };
  // Streaming the input makes a failing case name itself.
  for (const auto& c : cases) EXPECT_EQ(NextYear(c.schoolYear), c.next) << c.schoolYear;
}

TEST(RegistryDocumentNames, FinalAndArchiveCarryYearCodeAndStamp) {
  // The final name ends in upper-case .TXT. The archive name adds the stamp and ends in lower-case
  // .txt, so an empty code leaves two underscores there.
  EXPECT_EQ(FinalDocumentLiteral("2010", "TOIS05300P"), "\\ARSIS_2010_TOIS05300P.TXT");
  EXPECT_EQ(FinalDocumentLiteral("2010", ""), "\\ARSIS_2010_.TXT");
  EXPECT_EQ(ArchiveDocumentLiteral("2010", "TOIS05300P", {2010, 6, 15, 10, 30, 0}),
            "\\ARSIS_2010_TOIS05300P_2010-06-15-10-30-00.txt");
  EXPECT_EQ(ArchiveDocumentLiteral("2010", "", frame::testing::kTestStamp),
            "\\ARSIS_2010__2011-03-09-08-05-07.txt");
}

TEST(RegistryDocumentNames, UnusableSchoolYearIsQuotedReadably) {
  const auto textFor = [](std::string_view year) {
    // The lambda returns "no failure" when nothing is thrown, so a missing throw shows as a text
    // mismatch.
    try {
      ThrowUnusableSchoolYear(year, "/scuola/ARSIS-2011-03-09-08-05-07.txt");
    } catch (const frame::RunFailure& failure) {
      EXPECT_EQ(failure.kind(), frame::FailureKind::kInvalidData);
      return failure.text();
    }
    return std::string("no failure");
  };
  EXPECT_EQ(textFor(""),
            "L'anno scolastico dell'ultimo alunno del file ('') manca: il nome del documento "
            "non pu\xF2 essere formato. Il documento resta in "
            "'/scuola/ARSIS-2011-03-09-08-05-07.txt'.");
  EXPECT_EQ(textFor("2009/2010"),
            "L'anno scolastico dell'ultimo alunno del file ('2009/2010') non \xE8 un numero "
            "intero: il nome del documento non pu\xF2 essere formato. Il documento resta in "
            "'/scuola/ARSIS-2011-03-09-08-05-07.txt'.");
  // Control bytes would garble the box; a page-long field would bury the sentence.
  const std::string shown = textFor(std::string("20\n0\0"
                                                "9",
                                                6) +
                                    std::string(100, '9'));
  // Newline and NUL are shown as '?', and the 106-byte value is cut to 60 characters ("20?0?9"
  // plus 54 nines) followed by "...".
  EXPECT_NE(shown.find("('20?0?9" + std::string(54, '9') + "...')"), std::string::npos) << shown;
}

TEST(RegistryDocumentLine, FramesEveryValueAndEndsWithTheRunDate) {
  const frame::RunStamp stamp = frame::testing::kTestStamp;
  // Each value is framed in '#' and separated by commas, and the run date comes last as
  // #YYYYMMDD#. A '#' or comma inside a value is written as it stands ("B#,C").
  EXPECT_EQ(DocumentLine({}, stamp), "#20110309#");
  EXPECT_EQ(DocumentLine({"A", "", "B#,C"}, stamp), "#A#,##,#B#,C#,#20110309#");
}

}  // namespace
}  // namespace registry_export
