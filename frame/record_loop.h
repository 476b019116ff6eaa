// Handing the records of an export to a program, one by one in line order.
#pragma once

#include <cstddef>
#include <string_view>

#include "export_reader.h"
#include "run_context.h"

namespace frame {

// Hands every line that carries a record to `handle`, in the order of the list, split and
// normalised with the profile and numbered by its line in the file (a sorted list keeps the
// file's numbers). A line with no characters at all holds no pupil and is passed over without
// trace. The handler may change the fields of the record it gets.
template <typename Handle>
void ForEachRecord(const ExportLines& lines, FieldProfile profile, Handle&& handle) {
  for (const std::string_view line : lines.lines()) {
    if (line.empty()) continue;
    ExportRecord record = SplitExportLine(line, profile);
    record.lineNumber = lines.LineNumberOf(line);
    handle(record);
  }
}

// The same over the lines of a reader, as it reads them.
template <typename Handle>
void ForEachRecord(ExportLineReader& lines, FieldProfile profile, Handle&& handle) {
  std::string_view line;
  while (lines.Next(line)) {
    if (line.empty()) continue;
    ExportRecord record = SplitExportLine(line, profile);
    record.lineNumber = lines.LineNumber();
    handle(record);
  }
}

// The record loop of a run: every record of the export's lines, with the run's profile, to
// `handle`; the run's list counts them, so that the summary can tell how many the program
// passed over.
template <typename Lines, typename Handle>
void ForEachRecord(RunContext& run, Lines& lines, Handle&& handle) {
  ForEachRecord(lines, run.profile, [&run, &handle](ExportRecord& record) {
    ++run.list.records;
    handle(record);
  });
}

}  // namespace frame
