// The four converters, by the generator's name for them.
#pragma once

#include "export_generator.h"
#include "program_description.h"

namespace bench {

// The program's description.
const frame::ProgramDescription& BuiltProgram(Program program);

}  // namespace bench
