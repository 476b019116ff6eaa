// The defaults and checks of a survey pupil record. Each check, in the order of the document
// line, either reports a problem or lets its item into the line, so a record with problems
// still gets its line, only without the items that failed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "export_reader.h"
#include "record_check.h"

namespace section_survey {

// A pupil in state "I" is just enrolled and has no class history yet: the first year, section
// A and no outcome to report. In a classical high school enrolment always starts there,
// whatever the export says.
void ApplyStateIDefaults(frame::ExportRecord& record);

// The document's code of a school outcome, for the three outcomes that have one.
std::optional<std::string_view> OutcomeCode(std::string_view schoolOutcome);

// The two codes of a pupil (items 18 and 19), as the collection wants them: the first is never
// empty (200 when the export gives none, a second code moving up into an empty first place),
// and a 100 becomes 200 except as a second code beside a first one of 200.
std::pair<std::string_view, std::string_view> PupilCodeItems(std::string_view primaryCode,
                                                             std::string_view secondaryCode);

// Checks a record that has its required fields and its state-I defaults: its messages in check
// order, and the 22 items of its line without those whose check failed. writtenSection is the
// section the document gives the pupil's class (item 4). Only presence, a few lengths, the
// "ZZZZ" placeholder for an unknown municipality, the birth date and the outcome are checked;
// the content of the other fields is taken as the school's software gives it.
frame::RecordVerdict CheckSurveyRecord(const frame::ExportRecord& record,
                                       std::string_view writtenSection);

// "Alunno " + surname + " " + first name, or, when one of them is missing (nameToSplit), the
// full name and the request to split it. Fields the record lacks count as empty.
std::string NoticeHeading(const frame::ExportRecord& record, bool nameToSplit);

}  // namespace section_survey
