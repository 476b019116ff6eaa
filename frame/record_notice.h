// The messages of one record, the modal notice that shows them, and the record's entry in the
// message area.
#pragma once

#include <string>
#include <string_view>

#include "desktop.h"
#include "run_context.h"

namespace frame {

// Adds a message to a record's messages: on a line of its own after those already there, with
// no line end after the last one.
void AddMessage(std::string& recordMessages, std::string_view message);

// The heading of a pupil's notice: "Alunno " + surname + " " + first name. When one of the two
// is missing (nameToSplit) the export most likely holds the whole name in one of them, so the
// heading names the full name instead and asks for it to be split.
std::string PupilNoticeHeading(std::string_view surname, std::string_view firstName,
                               std::string_view fullName, bool nameToSplit);

// The label of a line that is no complete pupil record, in its entry and its notice: the name
// where the line holds one (the full name, or else surname and first name), then always the
// line's place in the export, so that the operator can find it there:
// "BRUNO LORENZO (riga 17 del file)", "(riga 17 del file)".
std::string IncompleteLineLabel(std::string_view fullName, std::string_view surname,
                                std::string_view firstName, std::size_t lineNumber);

// The one way a run writes to the message area: the text goes at the end and the caret after
// it, so the newest entry is in view. The run's list notes how much text it has appended.
void AppendEntry(Desktop& desktop, std::string_view text);
void AppendEntry(RunContext& run, std::string_view text);

// Both notices of a processed record, in their order: the modal notice when it has messages
// (the heading, an empty line, the messages; title "ATTENZIONE!"; it returns when the operator
// has closed it), then its entry in the message area: "Alunno " + label and a line end, then
// the messages and a line end when there are any. The run's list counts the entry; once the
// operator has stopped the notices, a record with messages is only listed.
void ReportRecord(RunContext& run, std::string_view heading, std::string_view label,
                  std::string_view recordMessages);

// The summary of the run's list, on its own line: called right before the completion text or
// the warning that takes its place.
void AppendSummary(RunContext& run);

}  // namespace frame
