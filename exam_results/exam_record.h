// The exam record: what each field of an export line means, which records take part in a run,
// and the presence letter that decides which scores a record must carry.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "export_reader.h"

namespace exam_results {

// Field positions of an exam record.
enum ExamField : std::size_t {
  kSchoolCode = 0,
  kSchoolYear = 1,
  kSiteCode = 2,
  kTaxCode = 3,
  kPresenceCode = 4,
  kFirstFlag = 5,
  kSecondFlag = 6,
  kTotalCredit = 7,
  kFirstTestScore = 8,
  kFirstTestTrack = 9,
  kSecondTestScore = 10,
  kThirdTestScore = 11,
  kThirdTestType = 12,
  kOralScore = 13,
  kAdditionalScore = 14,
  kFinalGrade = 15,
  kHonours = 16,
  kPupilName = 17,
  kRecordKind = 18,
  kTrailingCode = 19,
};

// The score fields, in the order of the document line: a present pupil's line carries each as
// a whole number.
inline constexpr std::array<ExamField, 7> kScoreFields = {
    kTotalCredit, kFirstTestScore,  kSecondTestScore, kThirdTestScore,
    kOralScore,   kAdditionalScore, kFinalGrade};

// A record reads fields 0 to 19; a line with fewer is not an exam record.
inline constexpr std::size_t kExamFieldCount = 20;

inline bool IsComplete(const frame::ExportRecord& record) {
  return record.FieldCount() >= kExamFieldCount;
}

// A record takes part in the run unless it is a kind the results do not cover (B, F, T) or
// names no school site.
inline bool IsSelected(const frame::ExportRecord& record) {
  const std::string_view kind = record.Field(kRecordKind);
  if (kind == "B" || kind == "F" || kind == "T") return false;
  return !record.Field(kSiteCode).empty();
}

// The first character of the presence code, "P" (present) when the code is empty. Only P, G
// and I are valid; with P the record carries its scores, with G or I it carries none.
inline char PresenceLetter(std::string_view presenceCode) {
  return presenceCode.empty() ? 'P' : presenceCode.front();
}
inline bool IsValidPresenceLetter(char letter) {
  return letter == 'P' || letter == 'G' || letter == 'I';
}

}  // namespace exam_results
