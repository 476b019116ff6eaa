#include "registry_line.h"

namespace registry_export {

std::string DocumentLine(const frame::LineValues& values, std::string_view runDate) {
  std::string line;
  values.ForEach([&line](std::string_view value) { line.append("#").append(value).append("#,"); });
  line.append("#").append(runDate).append("#");
  return line;
}

}  // namespace registry_export
