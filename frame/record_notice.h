// The messages of one record, the modal notice that shows them, and the record's entry in the
// message area.
#pragma once

#include <string>
#include <string_view>

#include "desktop.h"

namespace frame {

inline constexpr std::string_view kNoticeTitle = "ATTENZIONE!";

// Adds a message to a record's messages: on a line of its own after those already there, with
// no line end after the last one.
void AddMessage(std::string& recordMessages, std::string_view message);

// The heading of a pupil's notice: "Alunno " + surname + " " + first name. When one of the two
// is missing (nameToSplit) the export most likely holds the whole name in one of them, so the
// heading names the full name instead and asks for it to be split.
std::string PupilNoticeHeading(std::string_view surname, std::string_view firstName,
                               std::string_view fullName, bool nameToSplit);

// The one way a run writes to the message area: the text goes at the end and the caret after
// it, so the newest entry is in view.
void AppendEntry(Desktop& desktop, std::string_view text);

// Both notices of a processed record, in their order: the modal notice when it has messages
// (the heading, an empty line, the messages; title "ATTENZIONE!"; it returns when the operator
// has closed it), then its entry in the message area: "Alunno " + label and a line end, then
// the messages and a line end when there are any.
void ReportRecord(Desktop& desktop, std::string_view heading, std::string_view label,
                  std::string_view recordMessages);

}  // namespace frame
