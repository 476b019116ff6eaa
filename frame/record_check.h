// The checks of one record: what they leave (its messages, and the values they let into the
// document line) and the record under check they read from.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export_reader.h"
#include "record_notice.h"

namespace frame {

// The values a record lets into its document line, in line order, held one after the other
// in one text: a record's values cost two allocations, not one string each.
class LineValues {
 public:
  LineValues() = default;
  LineValues(std::initializer_list<std::string_view> values) {
    for (const std::string_view value : values) Append(value);
  }

  void Reserve(std::size_t count, std::size_t bytes) {
    ends_.reserve(count);
    text_.reserve(bytes);
  }
  void Append(std::string_view value) {
    text_.append(value);
    ends_.push_back(text_.size());
  }

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Hands every value to `take`, in line order.
  template <typename Take>
  void ForEach(Take&& take) const {
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
      take(std::string_view(text_.data() + begin, end - begin));
      begin = end;
    }
  }
  // The bytes of all values together.
  std::size_t TextSize() const { return text_.size(); }
  // Every value as a text of its own.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    texts.reserve(size());
    ForEach([&texts](std::string_view value) { texts.emplace_back(value); });
    return texts;
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// What the checks of one record leave: its messages and, in a program whose document line is
// made of the values its checks let through, those values in line order. A check that fails
// reports and appends nothing, so its value is missing from the line.
struct RecordVerdict {
  std::string messages;  // see AddMessage
  LineValues values;     // the values of the document line, in line order
  // Surname or first name missing: the notice names the full name and asks for it to be split.
  bool nameToSplit = false;

  void Report(std::string_view message) { AddMessage(messages, message); }
  void Append(std::string_view value) { values.Append(value); }
};

// A record under check: its fields by the program's field numbers, and the verdict the checks
// add to as they run, in their order.
class RecordCheck {
 public:
  // valueCount: how many values a faultless record lets through, so the list is made once;
  // their bytes are about those of the record's fields.
  explicit RecordCheck(const ExportRecord& record, std::size_t valueCount = 0) : record_(record) {
    if (valueCount != 0) verdict_.values.Reserve(valueCount, record.TextSize());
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
