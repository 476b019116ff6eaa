// One line of the registry document: every value framed by "#", the values separated by
// commas, the run date last. Nothing inside a value is escaped.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "put_text.h"
#include "record_check.h"

namespace registry_export {

// A document line written in place, value by value, as the checks of a record let its values
// through. The run keeps one line across its records and clears it for each: every line of a
// run goes through here, so its bytes go straight to their place in memory the run already
// holds, with no text made per value or per line.
class RegistryLine {
 public:
  // keepValues: the line also remembers where each value ends, so that its values can be read
  // back one by one (size, Value). Writing the document does not need them.
  explicit RegistryLine(bool keepValues = false) : keepValues_(keepValues) {}

  // Starts a new line: the values of the previous one are gone, its memory stays.
  void Clear() {
    used_ = 0;
    ends_.clear();
  }

  // "#" + value + "#,".
  void Append(std::string_view value) {
    char* out = Room(value.size() + 3);
    *out++ = '#';
    out = frame::PutText(out, value);
    EndValue(out);
  }
  // The same for a value written in place: `build(out)` writes at most maxSize bytes from
  // `out` and gives the position after the last one.
  template <typename Build>
  void AppendBuilt(std::size_t maxSize, Build&& build) {
    char* out = Room(maxSize + 3);
    *out++ = '#';
    EndValue(build(out));
  }

  // In a line that keeps its values: how many it holds, and each of them without its frame.
  std::size_t size() const { return ends_.size(); }
  std::string_view Value(std::size_t index) const;

  // The whole line: its values, then `closing` (LineClosing). The closing text is written
  // after the values, not among them: a value appended later takes its place.
  std::string_view Finish(std::string_view closing) {
    char* out = frame::PutText(Room(closing.size()), closing);
    return std::string_view(buffer_.data(), static_cast<std::size_t>(out - buffer_.data()));
  }

 private:
  // Where the next `size` bytes go; the memory grows when they do not fit.
  char* Room(std::size_t size) {
    if (buffer_.size() - used_ < size) Grow(size);
    return buffer_.data() + used_;
  }
  void Grow(std::size_t size);
  // Closes the value whose last byte is before `out` with "#,".
  void EndValue(char* out) {
    *out++ = '#';
    *out++ = ',';
    used_ = static_cast<std::size_t>(out - buffer_.data());
    if (keepValues_) KeepEnd();
  }
  void KeepEnd();  // out of line: most lines do not keep their values

  std::string buffer_;    // the memory of the line; only its first used_ bytes count
  std::size_t used_ = 0;  // the bytes of the values written so far
  bool keepValues_;
  std::vector<std::size_t> ends_;  // where each value ends, after its "#,", when kept
};

// "#" + runDate + "#" + lineEnd: what closes every line of a run, made once for the run.
std::string LineClosing(std::string_view runDate, std::string_view lineEnd);

// "#" + value + "#," for each value, then "#" + the run date + "#". The run date is written as
// yyyymmdd (DocumentDate of the run stamp's date). The line end is added when the line is
// written.
std::string DocumentLine(const frame::LineValues& values, std::string_view runDate);

}  // namespace registry_export
