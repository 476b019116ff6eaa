// The program that turns the school's export of state-exam results into the results document
// of one school site.
#pragma once

#include "program_description.h"

namespace exam_results {

extern const frame::ProgramDescription kProgram;

}  // namespace exam_results
