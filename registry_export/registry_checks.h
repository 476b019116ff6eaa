// The checks of one pupil record and the document values they let through. The checks run in
// a fixed order; each either reports a problem or appends its value(s), so a record with
// problems still gets a line, only without the values that failed.
#pragma once

#include <string>

#include "export_reader.h"
#include "record_check.h"

namespace registry_export {

// Examines one record: its messages, one per line in the order of the checks, and document
// values 1 to 26 in their order without those left out by a failed check (the run date that
// closes every line is not among them). A record with the wrong number of fields gets the
// single field-count message and no values; otherwise every check runs.
frame::RecordVerdict CheckRegistryRecord(const frame::ExportRecord& record);

// The heading of the record's notice (frame::PupilNoticeHeading). Fields the record lacks count
// as empty.
std::string NoticeHeading(const frame::ExportRecord& record, bool nameToSplit);

}  // namespace registry_export
