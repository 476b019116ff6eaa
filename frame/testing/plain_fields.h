// The normalisation of an export line written plainly, byte by byte, with none of the reader's
// shortcuts: what the tests and the fuzz target hold the reader against.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export_reader.h"

namespace frame::testing {

// The fields of a line as the school's software normalises them: split at TAB; each field
// trimmed of blanks, then its breaks deleted (by profile), then a blank after a kept blank
// dropped (by profile), every letter upper-cased. An empty line has no field.
std::vector<std::string> PlainlyNormalisedFields(std::string_view line, FieldProfile profile);

}  // namespace frame::testing
