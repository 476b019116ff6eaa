// Export text for the tests, written the way the school's software writes it.
#pragma once

#include <string>
#include <vector>

#include "export_reader.h"

namespace frame::testing {

// Every field of a record as a text of its own, in line order.
inline std::vector<std::string> FieldsOf(const ExportRecord& record) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < record.FieldCount(); ++i) fields.emplace_back(record.Field(i));
  return fields;
}

// Fields joined by TAB: one export line, without its line end.
inline std::string TabJoined(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += fields[i];
  }
  return line;
}

// Lines each ended by CR LF: an export file, or the lines of a document.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace frame::testing
