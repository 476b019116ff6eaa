#include "score_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace exam_results {
namespace {

struct ScoreCase {
  std::string field;
  std::optional<int> value;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
  *os << '"' << c.field << '"';
}

class ExamScoreValue : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ExamScoreValue, RoundsHalvesToEvenAndRefusesWhatNoScoreCanHold) {
  EXPECT_EQ(ScoreValue(GetParam().field), GetParam().value) << "field " << GetParam().field;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ExamScoreValue,
    ::testing::Values(
        // Halves go to the even neighbour, other fractions to the nearest whole number.
        ScoreCase{"8.5", 8}, ScoreCase{"9.5", 10}, ScoreCase{"14.5", 14}, ScoreCase{"0.5", 0},
        ScoreCase{"2.51", 3}, ScoreCase{"2.49", 2}, ScoreCase{"-8.5", -8}, ScoreCase{"-9.5", -10},
        ScoreCase{"-0.4", 0},
        // The number the field begins with; nothing numeric reads as 0.
        ScoreCase{"7,5", 7}, ScoreCase{"28 PUNTI", 28}, ScoreCase{"ABC", 0}, ScoreCase{"", 0},
        ScoreCase{"&H10", 16},
        // The edges of the range, where rounding decides.
        ScoreCase{"32767", 32767}, ScoreCase{"32767.4", 32767}, ScoreCase{"32767.5", std::nullopt},
        ScoreCase{"32768", std::nullopt}, ScoreCase{"-32768", -32768},
        ScoreCase{"-32768.5", -32768}, ScoreCase{"-32768.6", std::nullopt},
        ScoreCase{"1E400", std::nullopt}, ScoreCase{"-1D9", std::nullopt},
        ScoreCase{"99999999999999999999999999999999999999", std::nullopt}));

TEST(ExamScoreText, WritesDigitsOnlyAndKeepsAFieldOutOfRangeAsItStands) {
  EXPECT_EQ(ScoreText("007"), "7");
  EXPECT_EQ(ScoreText("-3"), "-3");
  EXPECT_EQ(ScoreText("-0.2"), "0");
  EXPECT_EQ(ScoreText("14.5"), "14");
  EXPECT_EQ(ScoreText("40000"), "40000");
}

}  // namespace
}  // namespace exam_results
