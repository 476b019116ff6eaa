// One line of the registry document: every value framed by "#", the values separated by
// commas, the run date last. Nothing inside a value is escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace registry_export {

// "#" + value + "#," for each value, then "#" + the run date + "#". The run date is written as
// yyyymmdd (DocumentDate of the run stamp's date). The line end is added when the line is
// written.
std::string DocumentLine(const std::vector<std::string>& values, std::string_view runDate);

}  // namespace registry_export
