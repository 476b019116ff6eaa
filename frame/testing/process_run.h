// Runs a program as a separate process, as an operator's terminal would, and keeps what it
// printed and how it ended. Standard input is empty (not a terminal).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace frame::testing {

struct ProcessResult {
  int exitStatus = -1;  // the exit code; -1 when the process died of a signal
  int signal = 0;       // the signal that ended it, 0 when it exited
  std::string out;      // standard output, raw bytes
  std::string err;      // standard error, raw bytes
};

// env: extra "NAME=value" entries; DISPLAY and WAYLAND_DISPLAY are removed unless given here.
ProcessResult RunProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& env = {});

}  // namespace frame::testing
