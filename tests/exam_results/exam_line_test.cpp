/*
 * Tests the pupil line of the document. Line builds the fixture's good export record with some
 * fields changed, reads its school year as its leading number, and hands both to ExamLine, whose
 * bar-separated text each case compares whole. The cases cover present and absent pupils, the two
 * flags, the school year, score rounding, codes cut to one character, unusual lengths and bars
 * inside values. ScoreText is also checked on its own.
 */
#include "exam_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "exam_fixture.h"
#include "leading_number.h"

namespace exam_results {
namespace {

using testing::Changes;
using testing::ExamRecord;

// The line of a good record with some fields changed, its school year read as the run reads it.
std::string Line(const Changes& changes = {}) {
  // ExamRecord splits the tab-joined line with the program's profile, so the record is the one a
  // run would see.
  const frame::ExportRecord record = ExamRecord(changes);
  // The year text is taken here as the run takes it: "02009-10" writes 2009 and "AS" writes 0 in
  // the cases below.
  return ExamLine(record, frame::LeadingNumberText(record.Field(kSchoolYear)));
}

TEST(ExamPupilLine, PresentPupilCarriesScoresRoundedAndCodes) {
  // The school's own code, the pupil name and one other field never appear. "2009/2010" becomes
  // 2009, "14.5" becomes 14, and the empty second flag, additional score and honours become N, 0
  // and N.
  EXPECT_EQ(Line(), "2009|SITE000001|AAAAAA00A00A000A|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|");
}

TEST(ExamPupilLine, AbsentPupilCarriesNoScoresNorCodes) {
  EXPECT_EQ(Line({{kPresenceCode, "G"}}),
            "2009|SITE000001|AAAAAA00A00A000A|G|S|N|0|0||0|0||0|0|0|N|X1|");
  // A long presence code is cut to its first letter. Even an additional score of 3 is written as 0
  // once the pupil is not P.
  EXPECT_EQ(Line({{kPresenceCode, "INTERNO"}, {kAdditionalScore, "3"}}),
            "2009|SITE000001|AAAAAA00A00A000A|I|S|N|0|0||0|0||0|0|0|N|X1|");
}

// Each case has its test-name suffix, the changes applied to the good record, and the expected
// line with its closing bar.
struct LineCase {
  std::string name;
  Changes changes;
  std::string line;
};

// Printing only the name keeps failure output readable instead of dumping every change.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class ExamPupilLineValues : public ::testing::TestWithParam<LineCase> {};

TEST_P(ExamPupilLineValues, WritesEachValueAsTheDocumentWantsIt) {
  EXPECT_EQ(Line(GetParam().changes), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExamPupilLineValues,
    ::testing::Values(
        // The second flag implies the first; each flag is one letter, N when empty.
        LineCase{"FlagsBothEmpty",
                 {{kFirstFlag, ""}, {kSecondFlag, ""}},
                 "2009|SITE000001|AAAAAA00A00A000A|P|N|N|25|12|B2|13|14|A|28|0|92|N|X1|"},
        LineCase{"SecondFlagImpliesFirst",
                 {{kFirstFlag, "N"}, {kSecondFlag, "SI"}},
                 "2009|SITE000001|AAAAAA00A00A000A|P|S|S|25|12|B2|13|14|A|28|0|92|N|X1|"},
        LineCase{"FlagsByFirstLetter",
                 {{kFirstFlag, "NO"}, {kSecondFlag, "NO"}},
                 "2009|SITE000001|AAAAAA00A00A000A|P|N|N|25|12|B2|13|14|A|28|0|92|N|X1|"},
        // The school year as the number it begins with.
        LineCase{"YearWithLeadingZero",
                 {{kSchoolYear, "02009-10"}},
                 "2009|SITE000001|AAAAAA00A00A000A|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|"},
        LineCase{"YearWithoutNumber",
                 {{kSchoolYear, "AS"}},
                 "0|SITE000001|AAAAAA00A00A000A|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|"},
        // Scores, the first character of the test type, honours and the trailing code.
        LineCase{"ScoresRoundedAndSigned",
                 {{kTotalCredit, "024"},
                  {kFirstTestScore, "8.5"},
                  {kSecondTestScore, "9.5"},
                  {kThirdTestScore, "-3"},
                  {kOralScore, "ABC"},
                  {kAdditionalScore, "2,5"},
                  {kFinalGrade, "100"},
                  {kHonours, "S"}},
                 "2009|SITE000001|AAAAAA00A00A000A|P|S|N|24|8|B2|10|-3|A|0|2|100|S|X1|"},
        LineCase{"TypeByFirstCharacterTrackWhole",
                 {{kThirdTestType, "HX"}, {kFirstTestTrack, ""}},
                 "2009|SITE000001|AAAAAA00A00A000A|P|S|N|25|12||13|14|H|28|0|92|N|X1|"},
        // Scores of every width, and values of lengths other than the usual ones.
        LineCase{"ScoresOfEveryWidth",
                 {{kTotalCredit, "0"},
                  {kFirstTestScore, "9"},
                  {kSecondTestScore, "10"},
                  {kThirdTestScore, "99"},
                  {kOralScore, "100"},
                  {kAdditionalScore, "-1"},
                  {kFinalGrade, "32767"}},
                 "2009|SITE000001|AAAAAA00A00A000A|P|S|N|0|9|B2|10|99|A|100|-1|32767|N|X1|"},
        LineCase{"ValuesOfUnusualLengths",
                 {{kSchoolYear, "123456"},
                  {kSiteCode, "SITE1"},
                  {kTaxCode, "AAAAAA00A00A000AB"},
                  {kFirstTestTrack, "A"},
                  {kThirdTestType, ""},
                  {kHonours, "SI"},
                  {kTrailingCode, "X12"}},
                 "123456|SITE1|AAAAAA00A00A000AB|P|S|N|25|12|A|13|14||28|0|92|SI|X12|"},
        LineCase{
            "OneCharacterCodes",
            {{kSchoolYear, "7"}, {kTaxCode, "T"}, {kFirstTestTrack, "C"}, {kTrailingCode, "Q"}},
            "7|SITE000001|T|P|S|N|25|12|C|13|14|A|28|0|92|N|Q|"},
        LineCase{"BarsInsideValuesStay",
                 {{kTaxCode, "A|B"}, {kTrailingCode, ""}, {kHonours, "X|"}},
                 "2009|SITE000001|A|B|P|S|N|25|12|B2|13|14|A|28|0|92|X|||"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Leading zeros are dropped, so "00" gives "0".
TEST(ExamScoreText, WritesDigitsOnlyAndKeepsAFieldOutOfRangeAsItStands) {
  EXPECT_EQ(ScoreText("007"), "7");
  EXPECT_EQ(ScoreText("-3"), "-3");
  // The fraction is cut toward zero, so "-0.2" gives 0 with no sign, and "14.5" gives 14.
  EXPECT_EQ(ScoreText("-0.2"), "0");
  EXPECT_EQ(ScoreText("14.5"), "14");
  // Values past 32767, the largest one the width case writes, are kept as written rather than
  // clamped. A value with no digits, like "ABC" in the rounding case, gives 0.
  EXPECT_EQ(ScoreText("40000"), "40000");
  EXPECT_EQ(ScoreText("0"), "0");
  EXPECT_EQ(ScoreText("00"), "0");
  EXPECT_EQ(ScoreText("100"), "100");
  EXPECT_EQ(ScoreText("32768"), "32768");
}

}  // namespace
}  // namespace exam_results
