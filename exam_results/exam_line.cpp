#include "exam_line.h"

#include "exam_checks.h"
#include "exam_record.h"

namespace exam_results {
namespace {

// A yes/no flag is written as its first character, N when it is empty.
char FlagLetter(std::string_view field) {
  return field.empty() ? 'N' : field.front();
}

}  // namespace

std::string ScoreText(std::string_view field) {
  const std::optional<int> score = ScoreValue(field);
  return score ? std::to_string(*score) : std::string(field);
}

std::string ExamLine(const frame::ExportRecord& record, std::string_view schoolYear) {
  const char letter = PresenceLetter(record.Field(kPresenceCode));
  const bool present = letter == 'P';
  std::string line;
  const auto add = [&line](std::string_view value) { line.append(value).append("|"); };
  const auto addLetter = [&line](char value) { line.append(1, value).append("|"); };
  // Scores and codes of the written tests exist only for a pupil who sat the exam; an empty
  // additional score reads as 0 like any other.
  const auto addScore = [&](ExamField field) {
    add(present ? ScoreText(record.Field(field)) : "0");
  };

  add(schoolYear);
  add(record.Field(kSiteCode));
  add(record.Field(kTaxCode));
  addLetter(letter);
  // The second flag set implies the first.
  const char secondFlag = FlagLetter(record.Field(kSecondFlag));
  addLetter(secondFlag == 'S' ? 'S' : FlagLetter(record.Field(kFirstFlag)));
  addLetter(secondFlag);
  addScore(kTotalCredit);
  addScore(kFirstTestScore);
  add(present ? record.Field(kFirstTestTrack) : "");
  addScore(kSecondTestScore);
  addScore(kThirdTestScore);
  // The test type by its first character.
  add(present ? record.Field(kThirdTestType).substr(0, 1) : "");
  addScore(kOralScore);
  addScore(kAdditionalScore);
  addScore(kFinalGrade);
  const std::string_view honours = record.Field(kHonours);
  add(honours.empty() ? "N" : honours);
  add(record.Field(kTrailingCode));
  return line;
}

}  // namespace exam_results
