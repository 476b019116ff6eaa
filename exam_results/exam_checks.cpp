#include "exam_checks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "exam_record.h"
#include "score_value.h"

namespace exam_results {
namespace {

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
  const std::string& additional = record.Field(kAdditionalScore);
  const std::optional<int> grade = ScoreValue(record.Field(kFinalGrade));
  const std::optional<int> extra = additional.empty() ? 0 : ScoreValue(additional);
  return grade != 100 || extra != 0;
}

// The score fields that a present pupil's line carries as whole numbers, in line order.
constexpr std::array<ExamField, 7> kScoreFields = {
    kTotalCredit, kFirstTestScore,  kSecondTestScore, kThirdTestScore,
    kOralScore,   kAdditionalScore, kFinalGrade};

}  // namespace

std::vector<std::string> CheckExamRecord(const frame::ExportRecord& record) {
  std::vector<std::string> messages;
  const auto field = [&record](ExamField index) -> const std::string& {
    return record.Field(index);
  };
  const char letter = PresenceLetter(record);
  const bool present = letter == 'P';

  if (field(kSchoolCode).empty()) {
    messages.push_back("Codice meccanografico scuola assente.");
  } else if (field(kSchoolCode).size() != 10) {
    messages.push_back("Lunghezza codice meccanografico scuola (" + field(kSchoolCode) +
                       ") errata.");
  }
  if (field(kSchoolYear).empty()) messages.push_back("Anno scolastico assente.");
  if (field(kSiteCode).size() != 10) {
    messages.push_back("Lunghezza codice meccanografico scuola (" + field(kSiteCode) + ") errata.");
  }
  if (field(kTaxCode).empty()) messages.push_back("Codice fiscale alunno assente.");
  if (!IsValidPresenceLetter(letter)) {
    messages.push_back("Codice Presenza (" + field(kPresenceCode) + ") errato.");
  }
  if (field(kTotalCredit).empty()) messages.push_back("Credito scolastico totale assente.");
  if (present && field(kFirstTestScore).empty()) {
    messages.push_back("Punteggio prima prova scritta assente.");
  }
  if (present && !field(kFirstTestTrack).empty() && !IsFirstTestTrack(field(kFirstTestTrack))) {
    messages.push_back("Codice traccia prima prova scritta errato.");
  }
  if (present && field(kSecondTestScore).empty()) {
    messages.push_back("Punteggio seconda prova scritta assente.");
  }
  if (present && field(kThirdTestScore).empty()) {
    messages.push_back("Punteggio terza prova scritta assente.");
  }
  if (present && !field(kThirdTestType).empty() && !IsThirdTestType(field(kThirdTestType))) {
    messages.push_back("Codice tipologia terza prova scritta errato.");
  }
  if (present && field(kOralScore).empty()) messages.push_back("Punteggio colloquio assente.");
  if (present && field(kFinalGrade).empty()) messages.push_back("Voto finale assente.");
  if (HonoursAreWrong(record, letter)) {
    messages.push_back("Lode inserita in presenza di voto diverso da 100.");
  }

  if (present) {
    for (const ExamField score : kScoreFields) {
      if (!ScoreValue(field(score))) {
        messages.push_back("Punteggio fuori intervallo (" + field(score) + ").");
      }
    }
  }
  return messages;
}

}  // namespace exam_results
