// The command line every program takes. Without arguments a program is the window program;
// the options only add ways to run it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frame {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kBad };
  Action action = Action::kRun;
  bool console = false;
  bool yes = false;
  std::optional<std::filesystem::path> directory;  // absolute, without a trailing separator
  std::string error;                               // for kBad: what was wrong
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText(std::string_view programName);

}  // namespace frame
