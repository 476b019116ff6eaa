#include "registry_line.h"

#include <cstring>

namespace registry_export {
namespace {

// Copies the text to `out` and returns the position after it.
char* Put(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

// Every line of a run goes through here, so the line is sized once and its bytes are written
// in place instead of being appended piece by piece.
std::string DocumentLine(const frame::LineValues& values, std::string_view runDate) {
  const std::size_t size = values.TextSize() + 3 * values.size() + runDate.size() + 2;
  std::string line(size, '\0');
  char* out = line.data();
  values.ForEach([&out](std::string_view value) {
    *out++ = '#';
    out = Put(out, value);
    *out++ = '#';
    *out++ = ',';
  });
  *out++ = '#';
  out = Put(out, runDate);
  *out = '#';
  return line;
}

}  // namespace registry_export
