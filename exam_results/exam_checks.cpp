#include "exam_checks.h"

#include <cmath>
#include <string>

#include "exam_record.h"
#include "leading_number.h"

namespace exam_results {
namespace {

using Checks = frame::RecordCheck;

// Rounds to the nearest whole number; an exact half goes to the even one. For values near the
// range of a score, so that the whole number below fits a long long.
double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  return static_cast<long long>(below) % 2 == 0 ? below : below + 1;
}

// The tracks of the first written test: A, B1 to B4, C and D.
bool IsFirstTestTrack(std::string_view track) {
  if (track == "A" || track == "C" || track == "D") return true;
  return track.size() == 2 && track[0] == 'B' && track[1] >= '1' && track[1] <= '4';
}

// The types of the third written test, A to H, by their first character.
bool IsThirdTestType(std::string_view type) {
  return !type.empty() && type.front() >= 'A' && type.front() <= 'H';
}

void ReportWrongLength(Checks& checks, std::string_view code) {
  checks.Report("Lunghezza codice meccanografico scuola (" + std::string(code) + ") errata.");
}

void RequireField(Checks& checks, ExamField field, std::string_view missing) {
  if (checks[field].empty()) checks.Report(missing);
}

// The school code, the school year, the site code (of a school code's length) and the tax code.
void CheckCodes(Checks& checks) {
  const std::string_view schoolCode = checks[kSchoolCode];
  if (schoolCode.empty()) {
    checks.Report("Codice meccanografico scuola assente.");
  } else if (schoolCode.size() != 10) {
    ReportWrongLength(checks, schoolCode);
  }
  RequireField(checks, kSchoolYear, "Anno scolastico assente.");
  if (checks[kSiteCode].size() != 10) ReportWrongLength(checks, checks[kSiteCode]);
  RequireField(checks, kTaxCode, "Codice fiscale alunno assente.");
}

// What a pupil who sat the exam must carry: the scores of the tests and the grade, and, when
// given, a known track and test type.
void CheckExamOfPresentPupil(Checks& checks) {
  RequireField(checks, kFirstTestScore, "Punteggio prima prova scritta assente.");
  const std::string_view track = checks[kFirstTestTrack];
  if (!track.empty() && !IsFirstTestTrack(track)) {
    checks.Report("Codice traccia prima prova scritta errato.");
  }
  RequireField(checks, kSecondTestScore, "Punteggio seconda prova scritta assente.");
  RequireField(checks, kThirdTestScore, "Punteggio terza prova scritta assente.");
  const std::string_view type = checks[kThirdTestType];
  if (!type.empty() && !IsThirdTestType(type)) {
    checks.Report("Codice tipologia terza prova scritta errato.");
  }
  RequireField(checks, kOralScore, "Punteggio colloquio assente.");
  RequireField(checks, kFinalGrade, "Voto finale assente.");
}

// Honours ("lode") crown a final grade of exactly 100 reached without additional points. Only
// a present pupil has a grade; for any other letter both values are 0, so honours are always
// wrong there. A grade outside the range of a score is not 100; an empty additional score
// reads as 0.
void CheckHonours(Checks& checks, bool present) {
  if (checks[kHonours] != "S") return;
  if (!present || ScoreValue(checks[kFinalGrade]) != 100 ||
      ScoreValue(checks[kAdditionalScore]) != 0) {
    checks.Report("Lode inserita in presenza di voto diverso da 100.");
  }
}

// One message per score the document cannot carry, in line order.
void CheckScoreRanges(Checks& checks) {
  for (const ExamField field : kScoreFields) {
    if (!ScoreValue(checks[field])) {
      checks.Report("Punteggio fuori intervallo (" + std::string(checks[field]) + ").");
    }
  }
}

}  // namespace

std::optional<int> ScoreValue(std::string_view field) {
  const double number = frame::LeadingNumber(field);
  // Far outside the range (an infinite value included) there is nothing to round.
  if (!(number > kLowestScore - 1 && number < kHighestScore + 1)) return std::nullopt;
  const double rounded = RoundHalfToEven(number);
  if (rounded < kLowestScore || rounded > kHighestScore) return std::nullopt;
  return static_cast<int>(rounded);
}

frame::RecordVerdict CheckExamRecord(const frame::ExportRecord& record) {
  Checks checks(record);
  const std::string_view presenceCode = checks[kPresenceCode];
  const char letter = PresenceLetter(presenceCode);
  const bool present = letter == 'P';
  CheckCodes(checks);
  if (!IsValidPresenceLetter(letter)) {
    checks.Report("Codice Presenza (" + std::string(presenceCode) + ") errato.");
  }
  RequireField(checks, kTotalCredit, "Credito scolastico totale assente.");
  if (present) CheckExamOfPresentPupil(checks);
  CheckHonours(checks, present);
  if (present) CheckScoreRanges(checks);
  return checks.Take();
}

}  // namespace exam_results
