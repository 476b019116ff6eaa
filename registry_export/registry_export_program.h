// The registry of compulsory schooling converter: "export2.tab" in, the "#"-delimited registry
// document out, named after the next school year and the school's code.
#pragma once

#include "program_description.h"

namespace registry_export {

extern const frame::ProgramDescription kProgram;

}  // namespace registry_export
