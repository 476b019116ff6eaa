#include "exam_checks.h"

#include <algorithm>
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

constexpr std::array<std::string_view, 7> kFirstTestTracks = {"A",  "B1", "B2", "B3",
                                                              "B4", "C",  "D"};

bool IsFirstTestTrack(std::string_view track) {
  return std::find(kFirstTestTracks.begin(), kFirstTestTracks.end(), track) !=
         kFirstTestTracks.end();
}

bool IsThirdTestType(std::string_view type) {
  return !type.empty() && type.front() >= 'A' && type.front() <= 'H';
}

// Honours ("lode") crown a final grade of exactly 100 reached without additional points. Only
// a present pupil has a grade; for any other letter both values are 0, so honours are always
// wrong there. A grade outside the range of a score is not 100; an empty additional score
// reads as 0.
bool HonoursAreWrong(const frame::ExportRecord& record, const ExamScores& scores, char letter) {
  if (record.Field(kHonours) != "S") return false;
  if (letter != 'P') return true;
  return scores.Of(kFinalGrade) != 100 || scores.Of(kAdditionalScore) != 0;
}

// PlainScore without the optional, so that the loop over a record's scores stays tight.
// One pass over the field: up to five whole digits (a sixth ends the plain form), then
// optionally the point and one or two digits of hundredths.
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

// The score of a field that is not written plainly: the number it begins with, rounded.
std::optional<int> FullScoreValue(std::string_view field) {
  const double number = frame::LeadingNumber(field);
  // Far outside the range (an infinite value included) there is nothing to round.
  if (!(number > kLowestScore - 1 && number < kHighestScore + 1)) return std::nullopt;
  const double rounded = RoundHalfToEven(number);
  if (rounded < kLowestScore || rounded > kHighestScore) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace

std::optional<int> PlainScore(std::string_view field) {
  int score = 0;
  if (ReadPlainScore(field, score)) return score;
  return std::nullopt;
}

std::optional<int> ScoreValue(std::string_view field) {
  // Nearly every score is written plainly: a few digits, now and then a half point.
  int score = 0;
  if (ReadPlainScore(field, score)) return score;
  return FullScoreValue(field);
}

ExamScores ReadExamScores(const frame::ExportRecord& record) {
  ExamScores scores;
  for (std::size_t i = 0; i < kScoreFields.size(); ++i) {
    const std::string_view field = record.Field(kScoreFields[i]);
    int score = 0;
    scores.values[i] = ReadPlainScore(field, score) ? score : FullScoreValue(field);
  }
  return scores;
}

std::string CheckExamRecord(const frame::ExportRecord& record) {
  std::string messages;
  CheckExamRecordInto(record, ReadExamScores(record), messages);
  return messages;
}

void CheckExamRecordInto(const frame::ExportRecord& record, const ExamScores& scores,
                         std::string& messages) {
  messages.clear();
  const auto report = [&messages](std::string_view message) {
    frame::AddMessage(messages, message);
  };
  const auto field = [&record](ExamField index) -> std::string_view { return record.Field(index); };
  const char letter = PresenceLetter(record);
  const bool present = letter == 'P';

  if (field(kSchoolCode).empty()) {
    report("Codice meccanografico scuola assente.");
  } else if (field(kSchoolCode).size() != 10) {
    report("Lunghezza codice meccanografico scuola (" + std::string(field(kSchoolCode)) +
           ") errata.");
  }
  if (field(kSchoolYear).empty()) report("Anno scolastico assente.");
  if (field(kSiteCode).size() != 10) {
    report("Lunghezza codice meccanografico scuola (" + std::string(field(kSiteCode)) +
           ") errata.");
  }
  if (field(kTaxCode).empty()) report("Codice fiscale alunno assente.");
  if (!IsValidPresenceLetter(letter)) {
    report("Codice Presenza (" + std::string(field(kPresenceCode)) + ") errato.");
  }
  if (field(kTotalCredit).empty()) report("Credito scolastico totale assente.");
  if (present && field(kFirstTestScore).empty()) {
    report("Punteggio prima prova scritta assente.");
  }
  if (present && !field(kFirstTestTrack).empty() && !IsFirstTestTrack(field(kFirstTestTrack))) {
    report("Codice traccia prima prova scritta errato.");
  }
  if (present && field(kSecondTestScore).empty()) {
    report("Punteggio seconda prova scritta assente.");
  }
  if (present && field(kThirdTestScore).empty()) {
    report("Punteggio terza prova scritta assente.");
  }
  if (present && !field(kThirdTestType).empty() && !IsThirdTestType(field(kThirdTestType))) {
    report("Codice tipologia terza prova scritta errato.");
  }
  if (present && field(kOralScore).empty()) report("Punteggio colloquio assente.");
  if (present && field(kFinalGrade).empty()) report("Voto finale assente.");
  if (HonoursAreWrong(record, scores, letter)) {
    report("Lode inserita in presenza di voto diverso da 100.");
  }

  if (present) {
    for (std::size_t i = 0; i < kScoreFields.size(); ++i) {
      if (!scores.values[i]) {
        report("Punteggio fuori intervallo (" + std::string(field(kScoreFields[i])) + ").");
      }
    }
  }
}

}  // namespace exam_results
