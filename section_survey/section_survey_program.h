// The program section_survey: the pupil registry survey document from "export1.tab".
#pragma once

#include "program_description.h"

namespace section_survey {

extern const frame::ProgramDescription kProgram;

}  // namespace section_survey
