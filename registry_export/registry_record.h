// The pupil record of "export2.tab": which field holds what. A record has exactly 30 fields;
// the numbers are the positions of the fields on the export line, counted from 0.
#pragma once

#include <cstddef>

#include "export_reader.h"

namespace registry_export {

inline constexpr std::size_t kRecordFieldCount = 30;

enum RegistryField : std::size_t {
  kSchoolCode = 0,
  kSchoolYear = 1,
  kTaxCode = 2,
  kPupilName = 3,  // surname and first name in one field, only to name the pupil
  kSurname = 4,
  kFirstName = 5,
  kSex = 6,
  kBirthDate = 7,
  kBirthMunicipalityCode = 8,
  kBirthStateCode = 9,
  kColumn10 = 10,
  kResidenceAddress = 11,
  kResidenceMunicipalityCode = 12,
  kResidencePostcode = 13,
  kColumn14 = 14,
  kColumn15 = 15,
  kColumn16 = 16,
  kColumn17 = 17,
  kColumn18 = 18,
  kColumn19 = 19,
  kColumn20 = 20,
  kColumn21 = 21,
  kClassYear = 22,
  kSection = 23,
  kColumn24 = 24,
  kMovementKind = 25,  // "T" transfer, "F" withdrawal, anything else: no movement
  kMovementDate = 26,
  kMovementSchoolCode = 27,
  kObligationType = 28,  // "ISCRIZIONE" (enrolment only), "FORMATIVO" or another kind
  kFulfilment = 29,
};

// Only a record with exactly the right number of fields is written to the document; any other
// gets the single field-count message.
inline bool IsComplete(const frame::ExportRecord& record) {
  return record.FieldCount() == kRecordFieldCount;
}

}  // namespace registry_export
