// The export line of one graduating student: which fields carry a meaning here.
#pragma once

#include <cstddef>

#include "export_reader.h"

namespace graduate_survey {

// Fields 0 to 19 go into the document line; field 20 only holds the errors noted at data entry.
// Fields after field 20 are ignored.
inline constexpr std::size_t kResidenceAddress = 4;
inline constexpr std::size_t kResidenceMunicipality = 5;
inline constexpr std::size_t kResidenceProvince = 6;
inline constexpr std::size_t kSurname = 12;
inline constexpr std::size_t kFirstName = 13;
inline constexpr std::size_t kSex = 14;
inline constexpr std::size_t kMiddleSchoolGrade = 17;
inline constexpr std::size_t kExamGrade = 19;
inline constexpr std::size_t kEntryErrors = 20;

// The fields a student's line must have (0 to 20) to be written.
inline constexpr std::size_t kStudentFieldCount = kEntryErrors + 1;

inline bool IsComplete(const frame::ExportRecord& record) {
  return record.FieldCount() >= kStudentFieldCount;
}

}  // namespace graduate_survey
