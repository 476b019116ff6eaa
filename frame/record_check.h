// The checks of one record: what they leave (its messages, and the values they let into the
// document line) and the record under check they read from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export_reader.h"
#include "record_notice.h"

namespace frame {

// What the checks of one record leave: its messages and, in a program whose document line is
// made of the values its checks let through, those values in line order. A check that fails
// reports and appends nothing, so its value is missing from the line.
struct RecordVerdict {
  std::string messages;             // see AddMessage
  std::vector<std::string> values;  // the values of the document line, in line order
  // Surname or first name missing: the notice names the full name and asks for it to be split.
  bool nameToSplit = false;

  void Report(std::string_view message) { AddMessage(messages, message); }
  void Append(std::string_view value) { values.emplace_back(value); }
};

// A record under check: its fields by the program's field numbers, and the verdict the checks
// add to as they run, in their order.
class RecordCheck {
 public:
  // A record lets at most about as many values into its line as it has fields.
  explicit RecordCheck(const ExportRecord& record) : record_(record) {
    verdict_.values.reserve(record.FieldCount());
  }

  std::string_view operator[](std::size_t field) const { return record_.Field(field); }
  void Report(std::string_view message) { verdict_.Report(message); }
  void Append(std::string_view value) { verdict_.Append(value); }
  void MarkNameToSplit() { verdict_.nameToSplit = true; }

  RecordVerdict Take() { return std::move(verdict_); }

 private:
  const ExportRecord& record_;
  RecordVerdict verdict_;
};

}  // namespace frame
