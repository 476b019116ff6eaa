// Runs a program as a separate process, as an operator's terminal would, and keeps what it
// printed and how it ended. Standard input is empty (not a terminal).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frame::testing {

struct ProcessResult {
  int exitStatus = -1;  // the exit code; -1 when the process died of a signal
  int signal = 0;       // the signal that ended it, 0 when it exited
  std::string out;      // standard output, raw bytes
  std::string err;      // standard error, raw bytes
};

// What the child is given before the program starts, for tests that inject a fault from outside.
struct ProcessSetup {
  // Run as this user, with the group of the same number and no other groups (the test must run
  // as root to switch). Permission bits then hold for the program even when the test is root.
  std::optional<unsigned> userId;
  // The file-size limit (RLIMIT_FSIZE) of the child, in bytes: a write past it fails.
  std::optional<unsigned long long> fileSizeLimit;
};

// A child that could not be given its ProcessSetup exits with this status before the program
// starts, its reason on standard error.
inline constexpr int kSetupFailedStatus = 125;

// env: "NAME=value" entries that are added or replace the inherited ones; DISPLAY and
// WAYLAND_DISPLAY are removed unless given here.
ProcessResult RunProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& env = {}, const ProcessSetup& setup = {});

}  // namespace frame::testing
