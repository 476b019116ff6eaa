// The section letters of a document of newly enrolled pupils.
#include "survey_line.h"

#include <gtest/gtest.h>

#include "run_failure.h"
#include "survey_fixture.h"

namespace section_survey {
namespace {

using testing::Pupil;

// The fourth key "A" gets a fresh letter C rather than A again. A letter is kept only while the
// key stays the same as the one before it, so a class that comes back after another counts as new.
TEST(SurveySectionLetters, KindIGivesANewLetterToEachNewClass) {
  SectionLetters letters;
  std::string written;
  for (const char* key : {"A", "A", "B", "A"}) {
    written += WrittenSection(letters, "I", Pupil().Set(kSection, key).Record());
  }
  EXPECT_EQ(written, "AABC");
  // Section and suffix together make the class.
  EXPECT_EQ(
      WrittenSection(letters, "I", Pupil().Set(kSection, "A").Set(kSectionSuffix, "1").Record()),
      "D");
  // Kind F writes section and suffix as the record gives them, upper-cased: "c" with suffix "1"
  // becomes "C1".
  EXPECT_EQ(
      WrittenSection(letters, "F", Pupil().Set(kSection, "c").Set(kSectionSuffix, "1").Record()),
      "C1");
}

// Letters run from code 65 ('A') up to 255, skipping 124 ('|'). That leaves 190 codes, exactly
// enough for the 190 different sections.
TEST(SurveySectionLetters, KindIGoesPastZSkipsTheSeparatorAndEndsTheRunAfterCode255) {
  SectionLetters letters;
  std::string written;
  for (int i = 1; i <= 190; ++i) {
    written += WrittenSection(letters, "I", Pupil().Set(kSection, std::to_string(i)).Record());
  }
  // Offset 23 is code 65 + 23 = 88, 'X'. The run carries on past 'Z' into '[' without stopping.
  EXPECT_EQ(written.substr(23, 4), "XYZ[");
  // Offset 57 is 'z' (122), then '{' (123). Code 124 is skipped, so '}' (125) follows.
  EXPECT_EQ(written.substr(57, 3), "z{}");  // "|" would split the line: never a letter
  EXPECT_EQ(written.find('|'), std::string::npos);
  EXPECT_EQ(written.back(), '\xFF');
  // The same key as the last pupil gets the last letter again and takes no new code.
  EXPECT_EQ(WrittenSection(letters, "I", Pupil().Set(kSection, "190").Record()), "\xFF");
  try {
    // A new key after code 255 has no letter left. The failure names the key and the pupil as
    // SURNAME FIRSTNAME.
    WrittenSection(letters, "I", Pupil().Set(kSection, "192").Record());
    FAIL() << "a 191st letter was handed out";
  } catch (const frame::RunFailure& failure) {
    EXPECT_EQ(failure.kind(), frame::FailureKind::kInvalidData);
    EXPECT_NE(failure.text().find("'192'"), std::string::npos) << failure.text();
    EXPECT_NE(failure.text().find("ROSSI ANNA"), std::string::npos) << failure.text();
  }
}

}  // namespace
}  // namespace section_survey
