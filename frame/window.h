// The window front end: runs a program in its window `Elaborazione`.
#pragma once

#include <filesystem>

#include "program_description.h"

namespace frame {

inline constexpr int kWindowUnavailable = -1;

// Shows the window, runs the program's session in it and gives the exit status, or
// kWindowUnavailable when no window can be opened here (the program then runs in the terminal).
// On Linux the window is a module loaded from the executable's folder; when it cannot be
// loaded, one line on standard error says why before kWindowUnavailable (window_module.h).
int RunInWindow(const ProgramDescription& program, const std::filesystem::path& programDirectory,
                int argc, char** argv);

}  // namespace frame
