// A small converter built on the frame alone, to test the frame as the four programs use it.
// Export "sample.tab": field 0 the pupil, field 1 a value that must be present, field 2 the
// site. A field 1 of "CRASH" reads a field the line does not have (a failure mid-run).
#pragma once

#include "program_description.h"

namespace sample {

extern const frame::ProgramDescription kProgram;

}  // namespace sample
