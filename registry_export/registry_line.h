// One line of the registry document: every value framed by "#", the values separated by
// commas, the run date last. Nothing inside a value is escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run_stamp.h"

namespace registry_export {

// "#" + value + "#," for each value, then "#" + the run date (yyyymmdd) + "#". The line end is
// added when the line is written.
std::string DocumentLine(const std::vector<std::string>& values, const frame::RunStamp& stamp);

}  // namespace registry_export
