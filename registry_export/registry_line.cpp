/*
 * Joins a record's values and the run date into one registry line.
 */
#include "registry_line.h"

namespace registry_export {

std::string DocumentLine(const std::vector<std::string>& values, std::string_view runDate) {
  std::string line;
  // Example: values {"A","B"} with run date D give #A#,#B#,#D#.
  for (const std::string& value : values) line.append("#").append(value).append("#,");
  line.append("#").append(runDate).append("#");
  return line;
}

}  // namespace registry_export
