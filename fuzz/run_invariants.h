// What every whole run of a program must leave, whatever its export held: either a completed
// run (documents in the program directory, the completion text or the several-sites warning
// closing the message area) or the one failure path (a single error box titled with the
// program's name, the run stopped); in both cases nothing but visible regular files in the
// program directory, the export untouched, and nothing written beside the program directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "program_description.h"
#include "run_harness.h"

namespace fuzzing {

// Empty when the run kept every promise; otherwise what it broke.
std::string BrokenRunPromise(const frame::ProgramDescription& program,
                             const frame::testing::RunResult& result,
                             const std::filesystem::path& programDirectory,
                             std::string_view exportBytes);

}  // namespace fuzzing
