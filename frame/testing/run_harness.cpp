#include "run_harness.h"

namespace frame::testing {

// Copies the prepared recording desktop into the result, runs the session on it with the given
// stamp, and activates once only when loading succeeded.
RunResult RunOnce(const ProgramDescription& program, const std::filesystem::path& directory,
                  RunStamp stamp, FileSystem* files, const RecordingDesktop& recording) {
  // Used only when no file system is passed.
  PosixFileSystem real;
  RunResult result;
  result.desktop = recording;
  ConverterSession session(
      program, result.desktop, files != nullptr ? *files : real, [stamp] { return stamp; },
      directory);
  result.loaded = session.Load();
  if (result.loaded) session.Activate();
  result.exitStatus = session.exitStatus();
  result.state = session.state();
  result.list = session.list();
  return result;
}

}  // namespace frame::testing
