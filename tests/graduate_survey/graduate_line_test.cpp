/*
 * Tests GraduateLine, which turns a student record into a 334-column fixed-width line, and
 * AppendFitted, which places one field at its width and alignment. The local FitLeft and FitRight
 * call AppendFitted after a prefix, so the tests also check that it appends. kPlacements gives
 * each field's columns. The tests fill every field with its own marker letter to see each one land
 * in its columns, cut or padded on the proper side. Grades stay text, letters are upper-cased by
 * code page 1252, and fields from 20 on never reach the line.
 */
#include "graduate_line.h"

#include <gtest/gtest.h>

#include "graduate_fixture.h"

namespace graduate_survey {
namespace {

struct FitCase {
  std::string_view text;
  std::size_t width;
  std::string_view left;
  std::string_view right;
};

// Appends after "before|" and returns only what was added; substr(7) skips the seven prefix
// characters.
std::string Fitted(std::string_view text, std::size_t width, Alignment alignment) {
  std::string line = "before|";
  AppendFitted(line, text, {width, alignment});
  return line.substr(7);
}

std::string FitLeft(std::string_view text, std::size_t width) {
  return Fitted(text, width, Alignment::kLeft);
}

std::string FitRight(std::string_view text, std::size_t width) {
  return Fitted(text, width, Alignment::kRight);
}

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

TEST(GraduateSurveyFixedWidth, LongSurnameKeepsItsFirstFortyCharacters) {
  const std::string surname = std::string(40, 'A') + "BCDEF";
  EXPECT_EQ(FitLeft(surname, 40), std::string(40, 'A'));
  EXPECT_EQ(FitLeft(std::string(45, 'X'), 45), std::string(45, 'X'));
  EXPECT_EQ(FitLeft("", 45), std::string(45, ' '));
}

using namespace std::string_literals;
using testing::GoodStudent;
using testing::StudentRecord;
using testing::With;

// Where the institute reads each field: first and last column (from 1) and its alignment.
struct Placement {
  std::size_t field;
  std::size_t first;
  std::size_t last;
  bool right;
};

// Fields 0 to 19 fill columns 1 to 334 back to back, and only fields 15 and 19 are right-aligned;
// field 20 has no columns.
constexpr Placement kPlacements[] = {
    {0, 1, 40, false},     {1, 41, 65, false},    {2, 66, 105, false},   {3, 106, 130, false},
    {4, 131, 175, false},  {5, 176, 220, false},  {6, 221, 222, false},  {7, 223, 227, false},
    {8, 228, 231, false},  {9, 232, 243, false},  {10, 244, 247, false}, {11, 248, 259, false},
    {12, 260, 299, false}, {13, 300, 324, false}, {14, 325, 325, false}, {15, 326, 327, true},
    {16, 328, 329, false}, {17, 330, 330, false}, {18, 331, 331, false}, {19, 332, 334, true},
};

// Turns 1-based inclusive columns into substr: field 6 at columns 221 to 222 is substr(220, 2).
std::string Columns(const std::string& line, const Placement& p) {
  return line.substr(p.first - 1, p.last - p.first + 1);
}

// 'A' for field 0 up to 'T' for field 19.
char Marker(std::size_t field) {
  return static_cast<char>('A' + field);
}

TEST(GraduateSurveyLine, EveryFieldIsCutInItsColumnOnTheAlignedSide) {
  testing::Fields fields = GoodStudent();
  // Each value is 62 characters, wider than any field, so a left-aligned field keeps its '(' and a
  // right-aligned one its ')'.
  for (std::size_t f = 0; f < 20; ++f) fields[f] = "(" + std::string(60, Marker(f)) + ")";
  const std::string line = GraduateLine(StudentRecord(fields));
  ASSERT_EQ(line.size(), 334u);
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(::testing::Message() << "field " << p.field);
    const std::size_t width = p.last - p.first + 1;
    const std::string body(width - 1, Marker(p.field));
    // For example, field 15 at columns 326 to 327 is right-aligned in width 2 and reads "P)".
    EXPECT_EQ(Columns(line, p), p.right ? body + ")" : "(" + body);
  }
}

TEST(GraduateSurveyLine, EveryFieldIsFilledWithBlanksOnTheOtherSide) {
  testing::Fields fields = GoodStudent();
  for (std::size_t f = 0; f < 20; ++f) fields[f] = std::string(1, Marker(f));
  const std::string line = GraduateLine(StudentRecord(fields));
  ASSERT_EQ(line.size(), 334u);
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(::testing::Message() << "field " << p.field);
    const std::string blanks(p.last - p.first, ' ');
    const std::string marker(1, Marker(p.field));
    // A one-letter value sits at the aligned edge and blanks fill the rest: field 19 at columns
    // 332 to 334 reads "  T".
    EXPECT_EQ(Columns(line, p), p.right ? blanks + marker : marker + blanks);
  }
}

TEST(GraduateSurveyLine, EmptyFieldsAreBlankColumns) {
  testing::Fields fields(21, "");
  // Twenty-one empty fields give 334 blanks: the line keeps its full width.
  EXPECT_EQ(GraduateLine(StudentRecord(fields)), std::string(334, ' '));
}

TEST(GraduateSurveyLine, StudentWithEmptyProvinceAndGradeZero) {
  const std::string line =
      GraduateLine(StudentRecord(With(With(GoodStudent("ROSSI", "ANNA"), 6, ""), 19, "0")));
  // Offsets 220, 331, 259 and 299 are the 0-based starts of the province, the exam grade, the
  // surname and the first name.
  EXPECT_EQ(line.substr(220, 2), "  ");
  EXPECT_EQ(line.substr(331, 3), "  0");
  EXPECT_EQ(line.substr(259, 40), "ROSSI" + std::string(35, ' '));
  EXPECT_EQ(line.substr(299, 25), "ANNA" + std::string(21, ' '));
}

TEST(GraduateSurveyLine, GradesAreWrittenAsTextNotAsNumbers) {
  const struct {
    std::string_view grade;
    std::string_view columns;
  } cases[] = {{"100", "100"}, {"95", " 95"},  {"7", "  7"}, {"1000", "000"},
               {"07", " 07"},  {"9,5", "9,5"}, {"", "   "},  {"abc", "ABC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grade);
    const std::string line = GraduateLine(StudentRecord(With(GoodStudent(), 19, c.grade)));
    EXPECT_EQ(line.substr(331), c.columns);
  }
  const std::string line = GraduateLine(StudentRecord(With(GoodStudent(), 15, "3")));
  // Field 15 is right-aligned in two columns, so "3" becomes " 3".
  EXPECT_EQ(line.substr(325, 2), " 3");
}

TEST(GraduateSurveyLine, EntryErrorsAndExtraFieldsNeverReachTheLine) {
  // Field 20 and any extra fields leave the line identical to the plain student's.
  testing::Fields fields = With(GoodStudent(), 20, "DATA DI NASCITA");
  const std::string plain = GraduateLine(StudentRecord(GoodStudent()));
  EXPECT_EQ(GraduateLine(StudentRecord(fields)), plain);
  fields.push_back("EXTRA");
  fields.push_back("MORE");
  EXPECT_EQ(GraduateLine(StudentRecord(fields)), plain);
}

TEST(GraduateSurveyLine, BytesAreCarriedAndOnlyLettersUpperCased) {
  // NUL, the euro sign, a-grave, y-diaeresis, sharp s; breaks and the outer blanks vanish.
  const std::string field = " \0\x80\xE0\xFF\xDF\r\n\v "s;
  const std::string line = GraduateLine(StudentRecord(With(GoodStudent(), 1, field)));
  EXPECT_EQ(line.substr(40, 25), "\0\x80\xC0\x9F\xDF"s + std::string(20, ' '));
  const std::string lower = GraduateLine(StudentRecord(With(GoodStudent(), 12, "rossi")));
  EXPECT_EQ(lower.substr(259, 5), "ROSSI");
}

}  // namespace
}  // namespace graduate_survey
