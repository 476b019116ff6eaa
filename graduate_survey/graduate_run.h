// graduate_survey: turns "istat.tab", one line per graduating student, into the fixed-width
// graduates document for the national statistics institute, "Diplomati.txt". Every student of
// the export is checked, written and reported, then the document is copied to the name the
// institute expects.
#pragma once

#include <string_view>

#include "program_description.h"

namespace graduate_survey {

extern const frame::ProgramDescription kProgram;

// The working document keeps its dated name as the archive of the run; the copy under the
// fixed name is the one to send.
inline constexpr std::string_view kWorkingLiteral = "\\Diplomati-";
inline constexpr std::string_view kFinalLiteral = "\\Diplomati.txt";

}  // namespace graduate_survey
