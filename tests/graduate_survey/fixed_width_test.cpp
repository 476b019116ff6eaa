/*
 * Tests FitLeft, FitRight and AppendFitted, which bring a text to an exact width. Left alignment
 * pads or cuts on the right. Right alignment pads on the left and, when the text is too long,
 * keeps its last characters. Each byte counts as one column, so a 1252 byte above 127 takes one
 * column.
 */
#include "fixed_width.h"

#include <gtest/gtest.h>

namespace graduate_survey {
namespace {

// One text and width, with the expected left-aligned and right-aligned results.
struct FitCase {
  std::string_view text;
  std::size_t width;
  std::string_view left;
  std::string_view right;
};

TEST(GraduateSurveyFixedWidth, FillsOrCutsOnTheAlignedSide) {
  const FitCase cases[] = {
      {"", 3, "   ", "   "},
      {"7", 3, "7  ", "  7"},
      {"95", 3, "95 ", " 95"},
      {"100", 3, "100", "100"},
      {"1000", 3, "100", "000"},  // a grade too wide keeps its last digits
      {"3", 2, "3 ", " 3"},
      {"FC", 2, "FC", "FC"},
      {"ABCDEFGH", 1, "A", "H"},
      {"A\xE0 B", 6, "A\xE0 B  ", "  A\xE0 B"},  // a 1252 byte is one character
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << c.text << "' in " << c.width);
    EXPECT_EQ(FitLeft(c.text, c.width), c.left);
    EXPECT_EQ(FitRight(c.text, c.width), c.right);
  }
}

// A width of 40 keeps the first 40 of 45 characters; an exact fit is unchanged, and an empty text
// becomes all blanks.
TEST(GraduateSurveyFixedWidth, LongSurnameKeepsItsFirstFortyCharacters) {
  const std::string surname = std::string(40, 'A') + "BCDEF";
  EXPECT_EQ(FitLeft(surname, 40), std::string(40, 'A'));
  EXPECT_EQ(FitLeft(std::string(45, 'X'), 45), std::string(45, 'X'));
  EXPECT_EQ(FitLeft("", 45), std::string(45, ' '));
}

TEST(GraduateSurveyFixedWidth, AppendsAfterWhatIsAlreadyThere) {
  std::string line = "AB";
  // After "AB", a right-aligned "7" in 3 adds "  7" and a left-aligned "X" in 2 adds "X ".
  AppendFitted(line, "7", 3, Alignment::kRight);
  AppendFitted(line, "X", 2, Alignment::kLeft);
  EXPECT_EQ(line, "AB  7X ");
}

}  // namespace
}  // namespace graduate_survey
