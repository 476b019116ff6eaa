#include "exam_line.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <utility>

#include "exam_record.h"
#include "leading_number.h"

namespace exam_results {
namespace {

// A yes/no flag is written as its first character, N when it is empty.
char FlagLetter(std::string_view field) {
  return field.empty() ? 'N' : field.front();
}

// The widest text of a score: "-32768".
constexpr std::size_t kScoreWidth = 6;
// Values written that are no field's text: presence letter, two flags, honours "N".
constexpr std::size_t kLetterCount = 4;
constexpr std::size_t kValueCount = 17;

// Writes the values of a line straight into the caller's buffer, each followed by its "|". The
// buffer is first made as long as the longest line the values can give, so no value needs to
// check for room; Finish cuts it to what was written.
class LineWriter {
 public:
  LineWriter(std::string& line, std::size_t longest) : line_(line) {
    line_.resize(longest);
    next_ = line_.data();
  }

  void Add(std::string_view value) {
    std::memcpy(next_, value.data(), value.size());
    next_ += value.size();
    *next_++ = '|';
  }
  void Add(char value) {
    *next_++ = value;
    *next_++ = '|';
  }
  // A score as digits, "-" before a negative one.
  void AddScore(int score) {
    next_ = std::to_chars(next_, next_ + kScoreWidth, score).ptr;
    *next_++ = '|';
  }
  void Finish() { line_.resize(static_cast<std::size_t>(next_ - line_.data())); }

 private:
  std::string& line_;
  char* next_ = nullptr;
};

}  // namespace

std::string ScoreText(std::string_view field) {
  const std::optional<int> score = ScoreValue(field);
  return score ? std::to_string(*score) : std::string(field);
}

std::string BuildExamLine(const frame::ExportRecord& record) {
  std::string line;
  BuildExamLineInto(record, ReadExamScores(record),
                    frame::LeadingNumberText(record.Field(kSchoolYear)), line);
  return line;
}

std::string_view SchoolYearText(LastSchoolYear& last, std::string_view field) {
  if (!last.known || field != last.field) {
    // Made first: a field that ends the run leaves the last one as it was.
    std::string text = frame::LeadingNumberText(field);
    last.field = field;
    last.text = std::move(text);
    last.known = true;
  }
  return last.text;
}

void BuildExamLineInto(const frame::ExportRecord& record, const ExamScores& scores,
                       std::string_view schoolYear, std::string& line) {
  const auto field = [&record](ExamField index) -> std::string_view { return record.Field(index); };
  const char letter = PresenceLetter(record);
  const bool present = letter == 'P';

  // Every field is written at most once, as it stands or cut; every score takes at most its
  // field or the widest score.
  LineWriter writer(line, record.TextSize() + schoolYear.size() + kValueCount + kLetterCount +
                              kScoreFields.size() * kScoreWidth);
  // Scores and codes of the written tests exist only for a pupil who sat the exam; an empty
  // additional score reads as 0 like any other, and a score out of range (the record has a
  // message for it) is written as ScoreText writes it.
  const auto score = [&](ExamField index) {
    if (!present) {
      writer.Add('0');
    } else if (const std::optional<int> value = scores.Of(index)) {
      writer.AddScore(*value);
    } else {
      writer.Add(field(index));
    }
  };
  const auto code = [&](std::string_view value) { writer.Add(present ? value : ""); };

  writer.Add(schoolYear);
  writer.Add(field(kSiteCode));
  writer.Add(field(kTaxCode));
  writer.Add(letter);
  // The second flag set implies the first.
  const char secondFlag = FlagLetter(field(kSecondFlag));
  writer.Add(secondFlag == 'S' ? 'S' : FlagLetter(field(kFirstFlag)));
  writer.Add(secondFlag);
  score(kTotalCredit);
  score(kFirstTestScore);
  code(field(kFirstTestTrack));
  score(kSecondTestScore);
  score(kThirdTestScore);
  code(field(kThirdTestType).substr(0, 1));
  score(kOralScore);
  score(kAdditionalScore);
  score(kFinalGrade);
  writer.Add(field(kHonours).empty() ? "N" : field(kHonours));
  writer.Add(field(kTrailingCode));
  writer.Finish();
}

}  // namespace exam_results
