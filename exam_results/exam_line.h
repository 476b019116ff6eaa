// The results document: its header line and the line of one pupil. Values are each followed by
// "|"; the caller ends every line with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "export_reader.h"

namespace exam_results {

// Kind of collection, kind of exam and the date of the layout: fixed, whatever the run's date.
inline constexpr std::string_view kHeaderLine = "RVES|ES|20090623|";

// The score written in the document: decimal digits, "-" before a negative value. A field out
// of range never reaches the document (its record carries a message); it is written as it
// stands so that the text is still defined.
std::string ScoreText(std::string_view field);

// The seventeen values of a normalised, selected record of at least 20 fields, without the line
// end. schoolYear is the text of the school year field, frame::LeadingNumberText of it, made by
// the run before the record's checks. A pupil who was not present (letter G or I) carries 0 for
// every score and no track or test type. Field values are written unchanged: a "|" inside one is
// not escaped.
std::string ExamLine(const frame::ExportRecord& record, std::string_view schoolYear);

}  // namespace exam_results
