/*
 * Chooses how a converter runs and starts it. ProgramMain drops the program name from the
 * arguments and answers the describe, help, version and bad-command cases at once. Otherwise it
 * settles the program directory and, unless the terminal was asked for, tries the window when a
 * display exists. It falls back to RunInTerminal when there is no display or RunInWindow gives
 * kWindowUnavailable. RunInTerminal loads a ConverterSession over a ConsoleDesktop and the system
 * file system, then gives the session's exit status.
 */
#include "program_main.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/win32_console.h"
#else
#include <unistd.h>
#endif

#include "command_line.h"
#include "console_desktop.h"
#include "converter_session.h"
#include "file_system.h"
#include "text_1252.h"
#include "window.h"

#ifndef CONVERTERS_VERSION
// Printed by --version; a build that defines CONVERTERS_VERSION replaces this default.
#define CONVERTERS_VERSION "1.0.0"
#endif

namespace frame {

// Tries the platform's own answer first (the module directory on Windows, the /proc/self/exe link
// elsewhere), then argv0 made absolute, and last the current directory; if that also fails the
// result is an empty path.
std::filesystem::path ExecutableDirectory(const char* argv0) {
  std::error_code error;
#ifdef _WIN32
  const std::filesystem::path self = win32::ModuleDirectory();
  if (!self.empty()) return self;
#else
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self.parent_path();
#endif
  if (argv0 != nullptr && *argv0 != '\0') {
    const std::filesystem::path program = std::filesystem::absolute(argv0, error);
    if (!error) return program.parent_path();
  }
  return std::filesystem::current_path(error);
}

int RunInTerminal(const ProgramDescription& program, const std::filesystem::path& programDirectory,
                  bool waitAtNotices) {
  ConsoleDesktop::Options options;
  options.waitAtNotices = waitAtNotices;
#ifndef _WIN32
  // Only a standard output attached to a terminal counts as interactive; redirected to a file or a
  // pipe it does not.
  options.interactive = ::isatty(STDOUT_FILENO) == 1;
#endif
  ConsoleDesktop desktop(options);
  const std::unique_ptr<FileSystem> files = MakeSystemFileSystem();
  ConverterSession session(program, desktop, *files, LocalNow, programDirectory);
  // Activate runs only after a successful Load; a session that does not end in kDone returns its
  // status without waiting.
  if (session.Load()) session.Activate();
  if (session.state() == ConverterSession::State::kDone) desktop.AwaitEnd();
  return session.exitStatus();
}

namespace {

bool DisplayAvailable() {
#ifdef _WIN32
  return true;
#else
  // Either an X11 or a Wayland display will do; a variable set to an empty string counts as
  // absent.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
#endif
}

bool StandardInputIsTerminal() {
#ifdef _WIN32
  return win32::StandardInputIsConsole();
#else
  return ::isatty(STDIN_FILENO) == 1;
#endif
}

}  // namespace

int ProgramMain(int argc, char** argv, const ProgramDescription& program) {
#ifdef _WIN32
  win32::PrepareConsole();
#else
  // A document that reaches the file-size limit, or a terminal that goes away, must end the
  // run through its error path, not kill the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
  const std::vector<std::string> arguments = win32::CommandLineArguments();
#else
  // Skips argv[0], the program's own name; with argc 0 the range is empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
  // Not for the operator: the window's caption and sizes as this program has them, so the
  // Windows check compares the native window with the program instead of a copy of them.
  if (arguments.size() == 1 && arguments[0] == "--describe-window") {
    // substr(1) drops the leading backslash of the export literal, so "\\export2.tab" prints as
    // export=export2.tab.
    std::printf(
        "caption=%s\nclient_width=%d\nclient_height=%d\nbutton_left=%d\nbutton_top=%d\n"
        "button_width=%d\nbutton_height=%d\nexport=%s\n",
        Utf8From1252(program.caption).c_str(), program.clientWidth, kClientHeight,
        program.buttonLeft, kButtonTop, kButtonWidth, kButtonHeight,
        std::string(program.exportLiteral.substr(1)).c_str());
    return 0;
  }
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::kBad:
      std::fprintf(stderr, "%s: %s\n\n%s", std::string(program.name).c_str(), line.error.c_str(),
                   UsageText(program.name).c_str());
      return kExitBadCommand;
    case CommandLine::Action::kHelp:
      std::fputs(UsageText(program.name).c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::printf("%s %s\n", std::string(program.name).c_str(), CONVERTERS_VERSION);
      return 0;
    case CommandLine::Action::kRun:
      break;
  }
  // A directory given on the command line takes precedence over the executable's own.
  const std::filesystem::path directory =
      line.directory ? *line.directory : ExecutableDirectory(argc > 0 ? argv[0] : nullptr);

  if (!line.console) {
    if (!DisplayAvailable()) {
      std::fputs("Nessuno schermo disponibile: elaborazione nel terminale.\n", stderr);
    } else {
      const int status = RunInWindow(program, directory, argc, argv);
      // Any other status, success or failure, is the run's own result and ends the program here.
      if (status != kWindowUnavailable) return status;
      std::fputs("Impossibile aprire la finestra: elaborazione nel terminale.\n", stderr);
    }
  }
  // Waiting at notices is asked for only without the yes option and with standard input a
  // terminal, where a key can come from the operator.
  return RunInTerminal(program, directory, !line.yes && StandardInputIsTerminal());
}

}  // namespace frame
