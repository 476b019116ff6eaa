// The pupil record of the survey export as this program reads it: where each field stands, which
// lines are left aside and which are too short to use.
#pragma once

#include <cstddef>
#include <string_view>

#include "export_reader.h"
#include "text_1252.h"

namespace section_survey {

// Positions of the fields in an export line. Fields 20 to 22 are not read.
enum SurveyField : std::size_t {
  kSchoolCode = 0,
  kSchoolYear = 1,
  kClassYear = 2,
  kSection = 3,
  kSectionSuffix = 4,
  kTaxCode = 5,
  kSurname = 6,
  kFirstName = 7,
  kSex = 8,
  kBirthMunicipalityCode = 9,
  kBirthDate = 10,
  kBirthCountryCode = 11,
  kResidenceMunicipalityCode = 12,
  kResidenceProvince = 13,
  kResidenceAddress = 14,
  kResidencePostcode = 15,
  kPupilState = 16,
  kSchoolOutcome = 17,
  kPrimaryCode = 18,
  kSecondaryCode = 19,
  kFullName = 23,
  kSchoolType = 24,
};

// The first character of the pupil state, or the empty text when there is none (also when the
// line is too short to hold the state).
inline std::string_view StateLetter(const frame::ExportRecord& record) {
  return frame::FirstChars(record.FieldOrEmpty(kPupilState), 1);
}

// A line without a school code belongs to no pupil (blank lines, trailing rubbish of the
// export): it is passed over without any trace.
inline bool HasNoSchoolCode(const frame::ExportRecord& record) {
  return record.FieldOrEmpty(kSchoolCode).empty();
}

// Every pupil needs fields up to the full name; a pupil in state "I" also needs the school type
// its defaults depend on.
inline bool IsComplete(const frame::ExportRecord& record) {
  const std::size_t needed = StateLetter(record) == "I" ? kSchoolType + 1 : kFullName + 1;
  return record.FieldCount() >= needed;
}

}  // namespace section_survey
