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
std::pair<std::string, std::string> PupilCodes(std::string primaryCode, std::string secondaryCode);
// The same as views of the two fields or of the fixed "200", so no text is made per record.
std::pair<std::string_view, std::string_view> PupilCodeItems(std::string_view primaryCode,
                                                             std::string_view secondaryCode);

// Checks a record that has its required fields and its state-I defaults: its messages in check
// order, and the 22 items of its line without those whose check failed. writtenSection is the
// section the document gives the pupil's class (item 4). Only presence, a few lengths, the
// "ZZZZ" placeholder for an unknown municipality, the birth date and the outcome are checked;
// the content of the other fields is taken as the school's software gives it.
frame::RecordVerdict CheckSurveyRecord(const frame::ExportRecord& record,
                                       std::string_view writtenSection);

// What the checks of one record leave, in buffers that a run keeps from one record to the next:
// every line of the export goes through the checks, and fresh texts for each would be made and
// thrown away tens of thousands of times.
struct SurveyVerdict {
  std::string messages;  // see frame::AddMessage
  bool nameToSplit = false;
  // The record line as SurveyLine gives it, then its line end (CR LF), in the first
  // lineSize + 2 bytes. The buffer keeps its largest size from record to record, so the
  // bytes are written in place and it grows only for a longer record.
  std::string lineBuffer;
  std::size_t lineSize = 0;

  // Once the checks have filled the verdict: the record line without its line end, and with
  // it, as the document takes it.
  std::string_view line() const { return {lineBuffer.data(), lineSize}; }
  std::string_view lineWithEnd() const { return {lineBuffer.data(), lineSize + 2}; }
};

// The checks of CheckSurveyRecord with the line written straight into verdict's buffer.
// Whatever verdict held from an earlier record is replaced; only its memory is kept.
void CheckSurveyRecordInto(const frame::ExportRecord& record, std::string_view writtenSection,
                           SurveyVerdict& verdict);

// Appends to `heading` "Alunno " + surname + " " + first name, or, when one of them is missing
// (nameToSplit), the full name and the request to split it.
void AppendNoticeHeading(std::string& heading, const frame::ExportRecord& record, bool nameToSplit);

}  // namespace section_survey
