// Runs a program as the window would (load, first activation) against a recording desktop,
// the real or a faulty file system and a fixed clock, and keeps what the run showed.
#pragma once

#include <filesystem>

#include "converter_session.h"
#include "file_system.h"
#include "program_description.h"
#include "recording_desktop.h"
#include "run_stamp.h"

namespace frame::testing {

// 9 March 2011, 08:05:07: the moment of every test run unless a test sets another.
inline constexpr RunStamp kTestStamp{2011, 3, 9, 8, 5, 7};

struct RunResult {
  bool loaded = false;
  int exitStatus = 0;
  ConverterSession::State state = ConverterSession::State::kLoading;
  RecordingDesktop desktop;
  RunList list;  // what the run listed
};

// The context of a run on `desktop` alone, for tests of what a run shows: no file is touched.
struct ShowingRun {
  explicit ShowingRun(Desktop& desktop) : run{desktop, files, nullptr, {}, {}, {}} {}
  PosixFileSystem files;
  RunContext run;
};

// recording: a desktop already set up (the notice at which the box is ticked, a hook).
RunResult RunOnce(const ProgramDescription& program, const std::filesystem::path& directory,
                  RunStamp stamp = kTestStamp, FileSystem* files = nullptr,
                  const RecordingDesktop& recording = {});

}  // namespace frame::testing
