#include "exam_checks.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "exam_record.h"
#include "leading_number.h"
#include "record_notice.h"

namespace exam_results {
namespace {

// Rounds to the nearest whole number; an exact half goes to the even one. For values near the
// range of a score, so that the whole number below fits a long long.
double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  return static_cast<long long>(below) % 2 == 0 ? below : below + 1;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A score written plainly, the way nearly every score is: empty (0), or one to five digits,
// optionally followed by a point and one or two more digits, with a value a score can take;
// false for any other field, which needs the full reading. Such a field is rounded in exact
// hundredths: a decimal of at most seven digits and the nearest double, which the full reading
// rounds, never lie on different sides of a half. One pass over the field: up to five whole
// digits (a sixth ends the plain form), then optionally the point and the hundredths.
bool ReadPlainScore(std::string_view field, int& score) {
  std::size_t pos = 0;
  int whole = 0;
  for (; pos < field.size() && pos <= 5 && IsDigit(field[pos]); ++pos) {
    whole = whole * 10 + (field[pos] - '0');
  }
  if (pos > 5) return false;
  score = whole;
  if (pos < field.size()) {
    if (pos == 0 || field[pos] != '.') return false;
    const std::size_t point = pos++;
    int hundredths = 0;
    for (; pos < field.size() && pos - point <= 2 && IsDigit(field[pos]); ++pos) {
      hundredths = hundredths * 10 + (field[pos] - '0');
    }
    const std::size_t fractionDigits = pos - point - 1;
    if (pos < field.size() || fractionDigits == 0) return false;
    if (fractionDigits == 1) hundredths *= 10;
    // Rounded in whole hundredths, a half to the even neighbour.
    if (hundredths > 50 || (hundredths == 50 && whole % 2 == 1)) ++score;
  }
  // Anything above the highest score is left to the full reading, which refuses it.
  return score <= kHighestScore;
}

// The score of a field that is not written plainly: the number it begins with, rounded;
// false when that lies outside the range of a score.
bool ReadFullScore(std::string_view field, int& score) {
  const double number = frame::LeadingNumber(field);
  // Far outside the range (an infinite value included) there is nothing to round.
  if (!(number > kLowestScore - 1 && number < kHighestScore + 1)) return false;
  const double rounded = RoundHalfToEven(number);
  if (rounded < kLowestScore || rounded > kHighestScore) return false;
  score = static_cast<int>(rounded);
  return true;
}

// The score of a field into `score`, false when it has none. A flag and a separate number
// rather than an optional: a returned optional is put together in memory and read back whole
// at once, which makes the processor wait for the two parts on every score.
bool ReadScore(std::string_view field, int& score) {
  // Nearly every score is written plainly: a few digits, now and then a half point.
  return ReadPlainScore(field, score) || ReadFullScore(field, score);
}

// A code of at most two characters as one number, the first character in the low byte; 0 for
// the empty code, and a value no code of two characters has for a longer one.
unsigned ShortCode(std::string_view code) {
  if (code.size() > 2) return 0xFFFFFFFF;
  if (code.empty()) return 0;
  const unsigned first = static_cast<unsigned char>(code.front());
  const unsigned second = static_cast<unsigned char>(code.back());
  return first | (code.size() == 2 ? second << 8 : 0);
}

// The tracks of the first written test: A, B1 to B4, C and D. Compared as numbers, without a
// branch for each.
bool IsFirstTestTrack(std::string_view track) {
  const unsigned code = ShortCode(track);
  const unsigned first = code & 0xFF;
  const unsigned second = code >> 8;
  return (code == 'A') | (code == 'C') | (code == 'D') |
         ((first == 'B') & (second >= '1') & (second <= '4'));
}

bool IsThirdTestType(std::string_view type) {
  return !type.empty() && type.front() >= 'A' && type.front() <= 'H';
}

// Honours ("lode") crown a final grade of exactly 100 reached without additional points. Only
// a present pupil has a grade; for any other letter both values are 0, so honours are always
// wrong there. A grade outside the range of a score is not 100; an empty additional score
// reads as 0.
bool HonoursAreWrong(const ExamFields& fields, const ExamScores& scores, char letter) {
  if (fields[kHonours] != "S") return false;
  if (letter != 'P') return true;
  return scores.Of(kFinalGrade) != 100 || scores.Of(kAdditionalScore) != 0;
}

// The checks of a record, each a bit of the record's problems, in the order of their messages.
enum Problem : unsigned {
  kNoSchoolCode = 1U << 0,
  kWrongSchoolCode = 1U << 1,
  kNoSchoolYear = 1U << 2,
  kWrongSiteCode = 1U << 3,
  kNoTaxCode = 1U << 4,
  kWrongPresence = 1U << 5,
  kNoTotalCredit = 1U << 6,
  kNoFirstTestScore = 1U << 7,
  kWrongFirstTestTrack = 1U << 8,
  kNoSecondTestScore = 1U << 9,
  kNoThirdTestScore = 1U << 10,
  kWrongThirdTestType = 1U << 11,
  kNoOralScore = 1U << 12,
  kNoFinalGrade = 1U << 13,
  kWrongHonours = 1U << 14,
  kScoreOutOfRange = 1U << 15,
};

constexpr unsigned If(bool failed, Problem problem) {
  return failed ? problem : 0U;
}

// Every check of the record at once. Nearly every record passes them all, so they are first
// only combined, without a branch for each, and the messages are made only for a record that
// fails one.
unsigned ProblemsOf(const ExamFields& fields, const ExamScores& scores, char letter) {
  const bool present = letter == 'P';
  const std::string_view schoolCode = fields[kSchoolCode];
  const std::string_view track = fields[kFirstTestTrack];
  const std::string_view type = fields[kThirdTestType];
  bool outOfRange = false;
  for (const std::optional<int>& value : scores.values) outOfRange |= !value.has_value();
  return If(schoolCode.empty(), kNoSchoolCode) |
         If(!schoolCode.empty() && schoolCode.size() != 10, kWrongSchoolCode) |
         If(fields[kSchoolYear].empty(), kNoSchoolYear) |
         If(fields[kSiteCode].size() != 10, kWrongSiteCode) |
         If(fields[kTaxCode].empty(), kNoTaxCode) |
         If(!IsValidPresenceLetter(letter), kWrongPresence) |
         If(fields[kTotalCredit].empty(), kNoTotalCredit) |
         If(present && fields[kFirstTestScore].empty(), kNoFirstTestScore) |
         If(present && !track.empty() && !IsFirstTestTrack(track), kWrongFirstTestTrack) |
         If(present && fields[kSecondTestScore].empty(), kNoSecondTestScore) |
         If(present && fields[kThirdTestScore].empty(), kNoThirdTestScore) |
         If(present && !type.empty() && !IsThirdTestType(type), kWrongThirdTestType) |
         If(present && fields[kOralScore].empty(), kNoOralScore) |
         If(present && fields[kFinalGrade].empty(), kNoFinalGrade) |
         If(HonoursAreWrong(fields, scores, letter), kWrongHonours) |
         If(present && outOfRange, kScoreOutOfRange);
}

}  // namespace

std::optional<int> ScoreValue(std::string_view field) {
  int score = 0;
  if (ReadScore(field, score)) return score;
  return std::nullopt;
}

ExamScores ReadExamScores(const ExamFields& fields) {
  ExamScores scores;
  for (std::size_t i = 0; i < kScoreFields.size(); ++i) {
    int score = 0;
    if (ReadScore(fields[kScoreFields[i]], score)) scores.values[i] = score;
  }
  return scores;
}

ExamScores ReadExamScores(const frame::ExportRecord& record) {
  return ReadExamScores(FieldsOf(record));
}

std::string CheckExamRecord(const frame::ExportRecord& record) {
  std::string messages;
  const ExamFields fields = FieldsOf(record);
  CheckExamRecordInto(fields, ReadExamScores(fields), messages);
  return messages;
}

void CheckExamRecordInto(const frame::ExportRecord& record, const ExamScores& scores,
                         std::string& messages) {
  CheckExamRecordInto(FieldsOf(record), scores, messages);
}

void CheckExamRecordInto(const ExamFields& fields, const ExamScores& scores,
                         std::string& messages) {
  messages.clear();
  const char letter = PresenceLetter(fields[kPresenceCode]);
  const unsigned problems = ProblemsOf(fields, scores, letter);
  if (problems == 0) return;

  const auto report = [&](Problem problem, std::string_view message) {
    if ((problems & problem) != 0) frame::AddMessage(messages, message);
  };
  // A message that names the value it is about.
  const auto reportValue = [&](Problem problem, std::string_view before, std::string_view value,
                               std::string_view after) {
    if ((problems & problem) != 0) {
      frame::AddMessage(messages, std::string(before).append(value).append(after));
    }
  };
  report(kNoSchoolCode, "Codice meccanografico scuola assente.");
  reportValue(kWrongSchoolCode, "Lunghezza codice meccanografico scuola (", fields[kSchoolCode],
              ") errata.");
  report(kNoSchoolYear, "Anno scolastico assente.");
  reportValue(kWrongSiteCode, "Lunghezza codice meccanografico scuola (", fields[kSiteCode],
              ") errata.");
  report(kNoTaxCode, "Codice fiscale alunno assente.");
  reportValue(kWrongPresence, "Codice Presenza (", fields[kPresenceCode], ") errato.");
  report(kNoTotalCredit, "Credito scolastico totale assente.");
  report(kNoFirstTestScore, "Punteggio prima prova scritta assente.");
  report(kWrongFirstTestTrack, "Codice traccia prima prova scritta errato.");
  report(kNoSecondTestScore, "Punteggio seconda prova scritta assente.");
  report(kNoThirdTestScore, "Punteggio terza prova scritta assente.");
  report(kWrongThirdTestType, "Codice tipologia terza prova scritta errato.");
  report(kNoOralScore, "Punteggio colloquio assente.");
  report(kNoFinalGrade, "Voto finale assente.");
  report(kWrongHonours, "Lode inserita in presenza di voto diverso da 100.");
  // One message per score the document cannot carry, in line order.
  if ((problems & kScoreOutOfRange) != 0) {
    for (std::size_t i = 0; i < kScoreFields.size(); ++i) {
      if (!scores.values[i]) {
        reportValue(kScoreOutOfRange, "Punteggio fuori intervallo (", fields[kScoreFields[i]],
                    ").");
      }
    }
  }
}

}  // namespace exam_results
