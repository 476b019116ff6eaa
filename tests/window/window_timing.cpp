// Measures a long run in the real window (offscreen, notices confirmed at once) against the
// same run in the terminal. Usage: window_timing [records [noticeEvery]] (30000 records, no notices
// by default; with noticeEvery, every such record has a notice, confirmed at once).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// Processor time of this process: on a busy machine it says more than the clock on the wall.
double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Timing {
  double wall = 0;
  double processor = 0;
};

Timing TerminalRun(const frame::ProgramDescription& program,
                   const frame::testing::ProgramDir& dir) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  frame::ConsoleDesktop::Options options;
  options.out = sink;
  options.err = sink;
  frame::PosixFileSystem files;
  const auto start = std::chrono::steady_clock::now();
  const double startProcessor = ProcessSeconds();
  {
    frame::ConsoleDesktop desktop(options);
    frame::ConverterSession session(program, desktop, files, frame::LocalNow, dir.path());
    if (session.Load()) session.Activate();
    if (session.exitStatus() != 0) std::fprintf(stderr, "terminal run failed\n");
  }
  const Timing timing{Seconds(std::chrono::steady_clock::now() - start),
                      ProcessSeconds() - startProcessor};
  std::fclose(sink);
  return timing;
}

Timing WindowRun(const frame::ProgramDescription& program, const frame::testing::ProgramDir& dir) {
  frame::qt::WindowRunOptions options;
  options.onBoxShown = frame::qt::ConfirmEveryBox();
  options.onRunFinished = [](frame::qt::ElaborazioneWindow& window) {
    window.continueButton().click();
  };
  const auto start = std::chrono::steady_clock::now();
  const double startProcessor = ProcessSeconds();
  const int status = window_testing::RunWindowOrFail(program, dir.path(), options, 600000);
  if (status != 0) std::fprintf(stderr, "window run failed\n");
  return {Seconds(std::chrono::steady_clock::now() - start), ProcessSeconds() - startProcessor};
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 30000;
  const int noticeEvery = argc > 2 ? std::atoi(argv[2]) : 0;
  window_testing::Application();
  const frame::ProgramDescription program = window_testing::SampleIn(534, 521, 440);
  // Each run in a directory of its own: the archive name of the second would exist already.
  const std::string exportText = window_testing::SampleExport(records, noticeEvery);
  frame::testing::ProgramDir terminalDir;
  terminalDir.Write("sample.tab", exportText);
  frame::testing::ProgramDir windowDir;
  windowDir.Write("sample.tab", exportText);
  const Timing terminal = TerminalRun(program, terminalDir);
  const Timing window = WindowRun(program, windowDir);
  std::printf(
      "%d records, a notice every %d: terminal %.3f s (processor %.3f s), window offscreen "
      "%.3f s (processor %.3f s)\n",
      records, noticeEvery, terminal.wall, terminal.processor, window.wall, window.processor);
  return 0;
}
