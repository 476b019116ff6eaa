// The checks of one pupil record and the document values they let through. The checks run in
// a fixed order; each either reports a problem or appends its value(s), so a record with
// problems still gets a line, only without the values that failed.
#pragma once

#include <string>
#include <vector>

#include "export_reader.h"

namespace registry_export {

struct RecordVerdict {
  // The record's messages, one per line in the order of the checks, no line end after the last.
  std::string messages;
  // Document values 1 to 26 in their order, without those left out by a failed check. The run
  // date that closes every line is not among them.
  std::vector<std::string> values;
  // Surname or first name missing: the notice asks for the combined name to be split properly.
  bool nameToSplit = false;
  // Only a record with exactly the right number of fields is written to the document.
  bool writesLine = false;
};

// Examines one record. A record with the wrong number of fields gets the single field-count
// message and no line; otherwise every check runs.
RecordVerdict ExamineRecord(const frame::ExportRecord& record);

// The heading of the record's notice. Fields the record lacks count as empty.
std::string NoticeHeading(const frame::ExportRecord& record, bool nameToSplit);

}  // namespace registry_export
