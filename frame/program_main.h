// The entry point shared by the four programs: reads the command line, finds the program
// directory and runs the program in its window or in the terminal. The window is the one linked
// into the program (frame_window: on Linux the loader of the Qt window module, window_module.h;
// the native Windows window; or none).
#pragma once

#include <filesystem>

#include "program_description.h"

namespace frame {

int ProgramMain(int argc, char** argv, const ProgramDescription& program);

// Runs the program in the terminal: standard output gets the message area, standard error the
// boxes. Gives the exit status.
int RunInTerminal(const ProgramDescription& program, const std::filesystem::path& programDirectory,
                  bool waitAtNotices);

// The directory that holds the running executable.
std::filesystem::path ExecutableDirectory(const char* argv0);

}  // namespace frame
