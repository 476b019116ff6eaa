#include "exam_line.h"

#include <charconv>
#include <cstddef>
#include <utility>

#include "exam_record.h"
#include "leading_number.h"
#include "put_text.h"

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
// buffer is first made at least as long as the longest line the values can give, so no value
// needs to check for room; it only ever grows, so that a run does not fill it anew for every
// line. Written() is the line.
class LineWriter {
 public:
  LineWriter(std::string& buffer, std::size_t longest) : buffer_(buffer) {
    if (buffer_.size() < longest) buffer_.resize(longest);
    next_ = buffer_.data();
  }

  // Values are mostly a few characters long (letters, codes, the year): PutText copies them
  // without a call.
  void Add(std::string_view value) {
    next_ = frame::PutText(next_, value);
    *next_++ = '|';
  }
  void Add(char value) {
    *next_++ = value;
    *next_++ = '|';
  }
  // A score as digits, "-" before a negative one. Nearly every score has one or two digits:
  // those are taken from a table of the two digits of each number below 100, the leading zero
  // of a number below 10 passed over, without a branch on the number of digits (the room of a
  // score is wider than the two characters written).
  void AddScore(int score) {
    if (score >= 0 && score < 100) {
      const auto value = static_cast<std::size_t>(score);
      const std::size_t oneDigit = value < 10 ? 1 : 0;
      next_[0] = frame::kDigitPairs[2 * value + oneDigit];
      next_[1] = frame::kDigitPairs[2 * value + 1];
      next_ += 2 - oneDigit;
    } else {
      next_ = std::to_chars(next_, next_ + kScoreWidth, score).ptr;
    }
    *next_++ = '|';
  }
  std::string_view Written() const {
    return {buffer_.data(), static_cast<std::size_t>(next_ - buffer_.data())};
  }

 private:
  std::string& buffer_;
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
  BuildExamLineInto(FieldsOf(record), scores, schoolYear, line);
}

void BuildExamLineInto(const ExamFields& fields, const ExamScores& scores,
                       std::string_view schoolYear, std::string& line) {
  line.resize(WriteExamLine(fields, scores, schoolYear, line).size());
}

std::string_view WriteExamLine(const ExamFields& fields, const ExamScores& scores,
                               std::string_view schoolYear, std::string& buffer) {
  const char letter = PresenceLetter(fields[kPresenceCode]);
  const bool present = letter == 'P';

  // Every field is written at most once, as it stands or cut; every score takes at most its
  // field or the widest score.
  LineWriter writer(buffer, fields.textSize + schoolYear.size() + kValueCount + kLetterCount +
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
      writer.Add(fields[index]);
    }
  };

  writer.Add(schoolYear);
  writer.Add(fields[kSiteCode]);
  writer.Add(fields[kTaxCode]);
  writer.Add(letter);
  // The second flag set implies the first.
  const char secondFlag = FlagLetter(fields[kSecondFlag]);
  writer.Add(secondFlag == 'S' ? 'S' : FlagLetter(fields[kFirstFlag]));
  writer.Add(secondFlag);
  score(kTotalCredit);
  score(kFirstTestScore);
  writer.Add(present ? fields[kFirstTestTrack] : std::string_view());
  score(kSecondTestScore);
  score(kThirdTestScore);
  // The test type by its first character.
  writer.Add(present ? fields[kThirdTestType].substr(0, 1) : std::string_view());
  score(kOralScore);
  score(kAdditionalScore);
  score(kFinalGrade);
  const std::string_view honours = fields[kHonours];
  writer.Add(honours.empty() ? "N" : honours);
  writer.Add(fields[kTrailingCode]);
  return writer.Written();
}

}  // namespace exam_results
