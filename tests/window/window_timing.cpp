// Measures a long faultless run in the real window (offscreen, no notices) against the same
// run in the terminal. Usage: window_timing [records] (30000 by default).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console_desktop.h"
#include "converter_session.h"
#include "file_system.h"
#include "program_dir.h"
#include "window_test_support.h"

namespace {

double Seconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double>(elapsed).count();
}

double TerminalRun(const frame::ProgramDescription& program,
                   const frame::testing::ProgramDir& dir) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  frame::ConsoleDesktop::Options options;
  options.out = sink;
  options.err = sink;
  frame::PosixFileSystem files;
  const auto start = std::chrono::steady_clock::now();
  {
    frame::ConsoleDesktop desktop(options);
    frame::ConverterSession session(program, desktop, files, frame::LocalNow, dir.path());
    if (session.Load()) session.Activate();
    if (session.exitStatus() != 0) std::fprintf(stderr, "terminal run failed\n");
  }
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  std::fclose(sink);
  return seconds;
}

double WindowRun(const frame::ProgramDescription& program, const frame::testing::ProgramDir& dir) {
  frame::qt::WindowRunOptions options;
  options.onBoxShown = frame::qt::ConfirmEveryBox();
  options.onRunFinished = [](frame::qt::ElaborazioneWindow& window) {
    window.continueButton().click();
  };
  const auto start = std::chrono::steady_clock::now();
  const int status = window_testing::RunWindowOrFail(program, dir.path(), options, 600000);
  if (status != 0) std::fprintf(stderr, "window run failed\n");
  return Seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 30000;
  window_testing::Application();
  const frame::ProgramDescription program = window_testing::SampleIn(534, 521, 440);
  frame::testing::ProgramDir dir;
  dir.Write("sample.tab", window_testing::SampleExport(records));
  const double terminal = TerminalRun(program, dir);
  const double window = WindowRun(program, dir);
  std::printf("%d faultless records: terminal %.3f s, window (offscreen) %.3f s\n", records,
              terminal, window);
  return 0;
}
