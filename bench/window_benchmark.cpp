// The window path measured: a long run of each program through its real window on Qt's
// offscreen platform (every notice confirmed at once, "Continua" pressed when the run ends),
// against the same export run in the terminal mode (standard output and error to /dev/null),
// in the same process. Prints the median of several runs of each and their ratio; exits 1 when
// a run failed or a faultless run missed its target.
//
// window_benchmark [--records N] [--problems SHARE] [--runs R] [PROGRAM...]
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "built_programs.h"
#include "console_desktop.h"
#include "converter_session.h"
#include "export_generator.h"
#include "file_system.h"
#include "program_dir.h"
#include "window_run.h"

namespace {

constexpr double kTargetRatio = 4.0;
constexpr int kWatchdogMilliseconds = 10 * 60 * 1000;

struct Options {
  std::size_t records = 30000;
  double problems = 0;
  int runs = 3;
  std::vector<bench::Program> programs;
};

int Usage() {
  std::fputs("usage: window_benchmark [--records N] [--problems SHARE] [--runs R] [PROGRAM...]\n",
             stderr);
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--records" && hasValue) {
      options.records = std::strtoul(argv[++i], nullptr, 10);
    } else if (argument == "--problems" && hasValue) {
      options.problems = std::strtod(argv[++i], nullptr);
    } else if (argument == "--runs" && hasValue) {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (const auto program = bench::ProgramNamed(argument)) {
      options.programs.push_back(*program);
    } else {
      return false;
    }
  }
  if (options.programs.empty()) {
    options.programs.assign(std::begin(bench::kAllPrograms), std::end(bench::kAllPrograms));
  }
  return true;
}

// The offscreen platform warns once per message box that it cannot do what a desktop's window
// manager would; on a run with thousands of notices that would bury the figures.
void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtWarningMsg && (message.startsWith(QStringLiteral("This plugin does not support")) ||
                               message.startsWith(QStringLiteral("QStandardPaths:")))) {
    return;
  }
  std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every run starts from the export alone: the documents of the previous run would make the
// archive rename of the next one fail.
void KeepOnlyExport(const std::filesystem::path& directory, std::string_view exportFile) {
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename() != exportFile) std::filesystem::remove(entry.path());
  }
}

// The stamp of every measured run: a fixed moment, so each run writes the same names.
frame::RunStamp FixedStamp() {
  return {2010, 6, 23, 10, 30, 0};
}

double TerminalRun(const frame::ProgramDescription& program, const std::filesystem::path& directory,
                   int& status) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  frame::ConsoleDesktop::Options options;
  options.out = sink;
  options.err = sink;
  frame::PosixFileSystem files;
  const auto start = std::chrono::steady_clock::now();
  {
    frame::ConsoleDesktop desktop(options);
    frame::ConverterSession session(program, desktop, files, FixedStamp, directory);
    if (session.Load()) session.Activate();
    status = session.exitStatus();
  }
  const double seconds = SecondsSince(start);
  std::fclose(sink);
  return seconds;
}

double WindowRun(const frame::ProgramDescription& program, const std::filesystem::path& directory,
                 int& status) {
  frame::qt::WindowRunOptions options;
  options.clock = FixedStamp;
  options.onBoxShown = frame::qt::ConfirmEveryBox();
  options.onRunFinished = [](frame::qt::ElaborazioneWindow& window) {
    window.continueButton().click();
  };
  // A window that never gets activated would wait for ever: give up loudly instead.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    std::fputs("window_benchmark: the window run did not finish; giving up\n", stderr);
    std::_Exit(1);
  });
  watchdog.start(kWatchdogMilliseconds);
  const auto start = std::chrono::steady_clock::now();
  status = frame::qt::RunProgramWindow(program, directory, options);
  return SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietPlatformWarnings);
  QApplication application(argc, argv);

  std::printf("%-16s %8s %9s %12s %10s %7s  %s\n", "program", "records", "problems", "terminal s",
              "window s", "ratio", "target: window <= 4 x terminal");
  bool allMet = true;
  for (bench::Program program : options.programs) {
    const frame::ProgramDescription* description = &bench::BuiltProgram(program);
    const std::string name(bench::ProgramName(program));
    frame::testing::ProgramDir directory;
    directory.Write(bench::ExportFileName(program),
                    bench::GenerateExport({program, options.records, options.problems, 30000}));
    std::vector<double> terminal;
    std::vector<double> window;
    int terminalStatus = 0;
    int windowStatus = 0;
    for (int run = 0; run < options.runs; ++run) {
      KeepOnlyExport(directory.path(), bench::ExportFileName(program));
      terminal.push_back(TerminalRun(*description, directory.path(), terminalStatus));
      KeepOnlyExport(directory.path(), bench::ExportFileName(program));
      window.push_back(WindowRun(*description, directory.path(), windowStatus));
    }
    if (terminalStatus != 0 || windowStatus != 0) {
      std::printf("%-16s FAILED: exit status %d in the terminal, %d in the window\n", name.c_str(),
                  terminalStatus, windowStatus);
      allMet = false;
      continue;
    }
    const double ratio = Median(window) / Median(terminal);
    if (options.problems == 0 && ratio > kTargetRatio) allMet = false;
    std::printf("%-16s %8zu %8.0f%% %12.3f %10.3f %7.2f  %s\n", name.c_str(), options.records,
                options.problems * 100, Median(terminal), Median(window), ratio,
                options.problems > 0    ? "(the target is for faultless records)"
                : ratio <= kTargetRatio ? "met"
                                        : "MISSED");
    std::fflush(stdout);
  }
  return allMet ? 0 : 1;
}
