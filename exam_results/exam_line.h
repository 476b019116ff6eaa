// The results document: its header line and the line of one pupil. Values are each followed by
// "|"; the caller ends every line with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exam_checks.h"
#include "exam_record.h"
#include "export_reader.h"

namespace exam_results {

// The score written in the document: decimal digits, "-" before a negative value. A field out
// of range never reaches the document (its record carries a message); it is written as it
// stands so that the text is still defined.
std::string ScoreText(std::string_view field);

// Kind of collection, kind of exam and the date of the layout: fixed, whatever the run's date.
inline constexpr std::string_view kHeaderLine = "RVES|ES|20090623|";

// The seventeen values of a normalised, selected record, without the line end. A pupil who
// was not present (letter G or I) carries 0 for every score and no track or test type. Field
// values are written unchanged: a "|" inside one is not escaped.
std::string BuildExamLine(const frame::ExportRecord& record);
// The same into `line`, which is emptied first, from the record's scores as ReadExamScores
// gives them and its school year as SchoolYearText gives it. A run keeps one buffer for all
// its lines, so a line allocates nothing.
void BuildExamLineInto(const ExamFields& fields, const ExamScores& scores,
                       std::string_view schoolYear, std::string& line);
void BuildExamLineInto(const frame::ExportRecord& record, const ExamScores& scores,
                       std::string_view schoolYear, std::string& line);
// The same written at the start of `buffer`, which keeps its size from line to line (it only
// grows): the view of the line in it, valid until the buffer is used again.
std::string_view WriteExamLine(const ExamFields& fields, const ExamScores& scores,
                               std::string_view schoolYear, std::string& buffer);

// The school year field of the last record and its text in the document.
struct LastSchoolYear {
  bool known = false;
  std::string field;
  std::string text;
};

// The school year as the document writes it: the number the field begins with
// (frame::LeadingNumberText), which ends the run when it is too large to be written. An export
// gives the same year on nearly every line, so the text of the last field is kept in `last`
// and made again only for a different field. The view is valid until the next call.
std::string_view SchoolYearText(LastSchoolYear& last, std::string_view field);

}  // namespace exam_results
