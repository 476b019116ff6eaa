#include "exam_line.h"

#include "exam_checks.h"
#include "exam_record.h"
#include "leading_number.h"
#include "text_1252.h"

namespace exam_results {
namespace {

// A yes/no flag is written as its first character, N when it is empty.
std::string FlagLetter(std::string_view field) {
  return field.empty() ? std::string("N") : std::string(frame::FirstChars(field, 1));
}

class LineWriter {
 public:
  // Room for the whole line of a usual pupil, so it is allocated once: codes, flags and scores
  // fill well under this.
  LineWriter() { line_.reserve(128); }

  void Add(std::string_view value) {
    line_.append(value);
    line_.push_back('|');
  }
  std::string Take() { return std::move(line_); }

 private:
  std::string line_;
};

}  // namespace

std::string ScoreText(std::string_view field) {
  // Digits without a leading zero already are the score's text.
  if (PlainScore(field) && (field.size() == 1 || field.front() != '0')) return std::string(field);
  const std::optional<int> score = ScoreValue(field);
  return score ? std::to_string(*score) : std::string(field);
}

std::string BuildExamLine(const frame::ExportRecord& record) {
  const auto field = [&record](ExamField index) -> std::string_view { return record.Field(index); };
  const char letter = PresenceLetter(record);
  const bool present = letter == 'P';
  // Scores and codes of the written tests exist only for a pupil who sat the exam.
  const auto score = [&](ExamField index) {
    return present ? ScoreText(field(index)) : std::string("0");
  };
  const auto code = [&](std::string_view value) {
    return present ? std::string(value) : std::string();
  };

  LineWriter line;
  line.Add(frame::LeadingNumberText(field(kSchoolYear)));
  line.Add(field(kSiteCode));
  line.Add(field(kTaxCode));
  line.Add(std::string_view(&letter, 1));
  // The second flag set implies the first.
  line.Add(FlagLetter(field(kSecondFlag)) == "S" ? "S" : FlagLetter(field(kFirstFlag)));
  line.Add(FlagLetter(field(kSecondFlag)));
  line.Add(score(kTotalCredit));
  line.Add(score(kFirstTestScore));
  line.Add(code(field(kFirstTestTrack)));
  line.Add(score(kSecondTestScore));
  line.Add(score(kThirdTestScore));
  line.Add(code(frame::FirstChars(field(kThirdTestType), 1)));
  line.Add(score(kOralScore));
  line.Add(field(kAdditionalScore).empty() ? "0" : score(kAdditionalScore));
  line.Add(score(kFinalGrade));
  line.Add(field(kHonours).empty() ? "N" : field(kHonours));
  line.Add(field(kTrailingCode));
  return line.Take();
}

}  // namespace exam_results
