#include "exam_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "exam_record.h"
#include "leading_number.h"
#include "record_notice.h"

namespace exam_results {
namespace {

// Rounds to the nearest whole number; an exact half goes to the even one.
double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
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
// wrong there. A grade outside the range of a score is not 100.
bool HonoursAreWrong(const frame::ExportRecord& record, char letter) {
  if (record.Field(kHonours) != "S") return false;
  if (letter != 'P') return true;
  const std::string_view additional = record.Field(kAdditionalScore);
  const std::optional<int> grade = ScoreValue(record.Field(kFinalGrade));
  const std::optional<int> extra = additional.empty() ? 0 : ScoreValue(additional);
  return grade != 100 || extra != 0;
}

// The score fields that a present pupil's line carries as whole numbers, in line order.
constexpr std::array<ExamField, 7> kScoreFields = {
    kTotalCredit, kFirstTestScore,  kSecondTestScore, kThirdTestScore,
    kOralScore,   kAdditionalScore, kFinalGrade};

}  // namespace

std::optional<int> PlainScore(std::string_view field) {
  // Five digits at most: 99999 is the largest, and anything above the highest score is left to
  // the full reading, which refuses it.
  if (field.empty() || field.size() > 5) return std::nullopt;
  int value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > kHighestScore) return std::nullopt;
  return value;
}

std::optional<int> ScoreValue(std::string_view field) {
  // Nearly every score is written as a few digits: a whole number, nothing to round.
  if (const std::optional<int> plain = PlainScore(field)) return plain;
  const double number = frame::LeadingNumber(field);
  // Far outside the range (an infinite value included) there is nothing to round.
  if (!(number > kLowestScore - 1 && number < kHighestScore + 1)) return std::nullopt;
  const double rounded = RoundHalfToEven(number);
  if (rounded < kLowestScore || rounded > kHighestScore) return std::nullopt;
  return static_cast<int>(rounded);
}

std::string CheckExamRecord(const frame::ExportRecord& record) {
  std::string messages;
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
  if (HonoursAreWrong(record, letter)) {
    report("Lode inserita in presenza di voto diverso da 100.");
  }

  if (present) {
    for (const ExamField score : kScoreFields) {
      if (!ScoreValue(field(score))) {
        report("Punteggio fuori intervallo (" + std::string(field(score)) + ").");
      }
    }
  }
  return messages;
}

}  // namespace exam_results
