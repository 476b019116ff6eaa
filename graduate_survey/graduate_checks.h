// The checks of one student's record and the messages they give, in the order the operator
// reads them: the fields of the line from left to right, then the errors noted at data entry.
// A failing check never stops the student's line from being written.
#pragma once

#include <string>
#include <string_view>

#include "export_reader.h"
#include "record_check.h"

namespace graduate_survey {

// The messages of a student, none when the record is in order. A line too short to hold every
// field gets only the field-count message: none of its fields is written, so checking them
// would report on a line that is not there.
frame::RecordVerdict CheckStudentRecord(const frame::ExportRecord& record);

// Surname, a blank, first name, each whole; a field the line lacks counts as empty. It names the
// student in the message area.
std::string StudentLabel(const frame::ExportRecord& record);

// "Studente " + the label: the heading of the student's notice.
std::string NoticeHeading(std::string_view label);

}  // namespace graduate_survey
