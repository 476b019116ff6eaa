#include "registry_line.h"

#include <algorithm>

namespace registry_export {

std::string_view RegistryLine::Value(std::size_t index) const {
  const std::size_t end = ends_.at(index);
  const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  // Without the "#" before the value and the "#," after it.
  return std::string_view(buffer_).substr(begin + 1, end - begin - 3);
}

void RegistryLine::KeepEnd() {
  ends_.push_back(used_);
}

// Grows at least to twice the size, so that a run grows it only a few times.
void RegistryLine::Grow(std::size_t size) {
  constexpr std::size_t kFirstSize = 512;
  buffer_.resize(std::max({kFirstSize, 2 * buffer_.size(), used_ + size}));
}

std::string LineClosing(std::string_view runDate, std::string_view lineEnd) {
  std::string closing = "#";
  closing.append(runDate).append("#").append(lineEnd);
  return closing;
}

std::string DocumentLine(const frame::LineValues& values, std::string_view runDate) {
  RegistryLine line;
  values.ForEach([&line](std::string_view value) { line.Append(value); });
  return std::string(line.Finish(LineClosing(runDate, {})));
}

}  // namespace registry_export
