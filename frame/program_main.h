// The entry point shared by the four programs: reads the command line, finds the program
// directory and runs the program in its window or in the terminal.
#pragma once

#include <filesystem>

#include "program_description.h"

namespace frame {

// Runs the program in its window and gives the exit status, or kWindowUnavailable when no
// window can be opened here (the program then runs in the terminal).
using WindowRunner = int (*)(const ProgramDescription& program,
                             const std::filesystem::path& programDirectory, int argc, char** argv);
inline constexpr int kWindowUnavailable = -1;

int ProgramMain(int argc, char** argv, const ProgramDescription& program, WindowRunner runWindow);

// Runs the program in the terminal: standard output gets the message area, standard error the
// boxes. Gives the exit status.
int RunInTerminal(const ProgramDescription& program, const std::filesystem::path& programDirectory,
                  bool waitAtNotices);

// The directory that holds the running executable.
std::filesystem::path ExecutableDirectory(const char* argv0);

}  // namespace frame
