// The module libconverters_window.so: the window front end of the programs. Opens the
// application and runs the program in its window `Elaborazione`. The programs load it when
// they open the window (window_module.h).
#include <QApplication>
#include <cstdlib>
#include <cstring>

#include "converter_icon.h"
#include "display_text.h"
#include "italian_texts.h"
#include "window.h"
#include "window_module.h"
#include "window_probe.h"
#include "window_run.h"

namespace frame {
namespace {

// Unattended runs (screenshots, demonstrations) set this to have every box confirmed as soon
// as it is open; an operator never does.
constexpr const char* kConfirmBoxesVariable = "CONVERTERS_TEST_CONFIRM_BOXES";

bool ConfirmBoxesRequested() {
  const char* value = std::getenv(kConfirmBoxesVariable);
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

// What RunInWindow (window.h) does in a program: the application, then the run in the window.
int OpenApplicationAndRun(const ProgramDescription& program,
                          const std::filesystem::path& programDirectory, int argc, char** argv) {
  if (!qt::WindowSystemReachable()) return kWindowUnavailable;
  // Fractional scale factors (125 %, 150 %) scale the window exactly, not to the next whole
  // factor.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  // The toolkit sees only the program's name: the command line belongs to the program.
  char fallbackName[] = "converter";
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  QApplication application(qtArgc, qtArgv);
  QApplication::setApplicationName(qt::DisplayText(program.name));
  QApplication::setWindowIcon(qt::ConverterIcon(program.name));
  QApplication::setQuitOnLastWindowClosed(false);
  qt::InstallItalianTexts();

  qt::WindowRunOptions options;
  if (ConfirmBoxesRequested()) options.onBoxShown = qt::ConfirmEveryBox();
  return qt::RunProgramWindow(program, programDirectory, options);
}

}  // namespace
}  // namespace frame

extern "C" int converters_window_run(const char* programVersion,
                                     const frame::ProgramDescription* program,
                                     const char* programDirectory, int argc, char** argv) {
  if (programVersion == nullptr || std::strcmp(programVersion, CONVERTERS_VERSION) != 0) {
    return frame::kWindowModuleOtherVersion;
  }
  return frame::OpenApplicationAndRun(*program, std::filesystem::path(programDirectory), argc,
                                      argv);
}
