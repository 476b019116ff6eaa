#include "registry_line.h"

#include "dates.h"

namespace registry_export {

std::string DocumentLine(const std::vector<std::string>& values, const frame::RunStamp& stamp) {
  std::size_t size = 12;
  for (const std::string& value : values) size += value.size() + 3;
  std::string line;
  line.reserve(size);
  for (const std::string& value : values) line.append("#").append(value).append("#,");
  line.append("#").append(frame::DocumentDate(stamp.date())).append("#");
  return line;
}

}  // namespace registry_export
