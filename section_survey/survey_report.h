// What the operator reads about each pupil: the heading of its notice, and the report of a line
// too short to be a pupil record.
#pragma once

#include <string>

#include "desktop.h"
#include "export_reader.h"

namespace section_survey {

// "Alunno " + surname + " " + first name; when one of the two is missing the export most likely
// holds the whole name in one of them, so the notice names the full name and asks for it to be
// split.
std::string NoticeHeading(const frame::ExportRecord& record, bool nameProblem);

// A line with a school code but too few fields to be a pupil record is reported with its field
// count and written nowhere; fields it lacks count as empty in the texts.
void ReportShortRecord(frame::Desktop& desktop, const frame::ExportRecord& record);

}  // namespace section_survey
