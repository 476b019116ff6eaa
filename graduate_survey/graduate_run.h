// The run of graduate_survey: every student of the export checked, written and reported, then
// the document copied to the name the institute expects.
#pragma once

#include <string_view>

#include "run_context.h"

namespace graduate_survey {

// The working document keeps its dated name as the archive of the run; the copy under the
// fixed name is the one to send.
inline constexpr std::string_view kWorkingLiteral = "\\Diplomati-";
inline constexpr std::string_view kFinalLiteral = "\\Diplomati.txt";

frame::RunOutcome GenerateDocument(frame::RunContext& run);

}  // namespace graduate_survey
