// graduate_survey: turns "istat.tab", one line per graduating student, into the fixed-width
// graduates document for the national statistics institute, "Diplomati.txt".
#pragma once

#include "program_description.h"

namespace graduate_survey {

extern const frame::ProgramDescription kProgram;

}  // namespace graduate_survey
