// The run sequence of a converter, shared by the window and the terminal: the check at load,
// the one run on the first activation, the end on "Continua"; and the one place where a
// failure of the run is caught, shown in the error box and turned into the end of the program.
#pragma once

#include <filesystem>

#include "desktop.h"
#include "file_system.h"
#include "program_description.h"
#include "run_context.h"
#include "run_stamp.h"

namespace frame {

// Exit status of a program, also in the terminal.
enum ExitStatus : int {
  kExitDocument = 0,      // the run completed and left its document
  kExitFailed = 1,        // export missing, or a failure ended the run
  kExitBadCommand = 2,    // bad command line
  kExitSeveralSites = 3,  // the run completed with the several-sites warning, no document
};

class ConverterSession {
 public:
  enum class State { kLoading, kReady, kRunning, kDone, kEnded };

  ConverterSession(const ProgramDescription& program, Desktop& desktop, FileSystem& files,
                   Clock clock, std::filesystem::path programDirectory);

  // Load: looks for the export. Missing: shows the missing-file box, the program ends (false)
  // and the window is never shown. Found: empties the message area, disables the button.
  bool Load();
  // Activation: the first one runs the conversion and then enables the button; every later one
  // (also one that arrives during the run, around a notice) does nothing.
  void Activate();
  // Click on "Continua": closes the window, ending the program.
  void Continue();

  State state() const { return state_; }
  int exitStatus() const { return exitStatus_; }
  const std::filesystem::path& exportPath() const { return run_.exportPath; }
  const ProgramDescription& program() const { return program_; }
  // What the run listed in the message area; complete once the run is done.
  const RunList& list() const { return run_.list; }
  FileSystem& files() const { return run_.files; }

 private:
  void EndWithFailure(const std::string& text);

  const ProgramDescription& program_;
  RunContext run_;
  State state_ = State::kLoading;
  int exitStatus_ = kExitFailed;
};

// The text of the box shown when the export is missing.
std::string MissingExportText(const std::filesystem::path& exportPath);

}  // namespace frame
