// The export line of one graduating student: which fields carry a meaning here, and how the
// student is named in the message area and in notices.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

bool IsComplete(const frame::ExportRecord& record);

// Surname, a blank, first name, each whole; a field the line lacks counts as empty.
std::string StudentLabel(const frame::ExportRecord& record);

// "Studente " + the label: the heading of the student's notice.
std::string NoticeHeading(std::string_view label);

}  // namespace graduate_survey
