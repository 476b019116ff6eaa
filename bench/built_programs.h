// The converters this build holds, by the generator's name for them. A program whose folder is
// not in the build yet is simply missing, so the measurements run with what is there.
#pragma once

#include "export_generator.h"
#include "program_description.h"

namespace bench {

// The program's description, or null when the program is not part of this build.
const frame::ProgramDescription* BuiltProgram(Program program);

}  // namespace bench
