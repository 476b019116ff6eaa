#include "window_test_support.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>

#include "sample_program.h"

namespace window_testing {

namespace {

QApplication* application = nullptr;

// The application goes when the tests are done, before the program ends: what the toolkit
// holds (fonts, the display connection) is released in order, not left to the exit.
class ApplicationEnvironment final : public ::testing::Environment {
 public:
  void TearDown() override {
    delete application;
    application = nullptr;
  }
};

[[maybe_unused]] ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

QApplication& Application() {
  if (application == nullptr) {
    // Run directly (not through ctest) the tests still need no display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "window_tests";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  return *application;
}

frame::ProgramDescription SampleIn(int clientWidth, int messageWidth, int buttonLeft) {
  frame::ProgramDescription program = sample::kProgram;
  program.clientWidth = clientWidth;
  program.messageWidth = messageWidth;
  program.buttonLeft = buttonLeft;
  return program;
}

int RunWindowOrFail(const frame::ProgramDescription& program,
                    const std::filesystem::path& directory,
                    const frame::qt::WindowRunOptions& options, int deadlineMs) {
  Application();
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] {
    ADD_FAILURE() << "the window run did not end in time";
    // Boxes first: the window refuses to close while the run waits on one.
    for (int round = 0; round < 2; ++round) {
      for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
    }
  });
  deadline.start(deadlineMs);
  return frame::qt::RunProgramWindow(program, directory, options);
}

std::string SampleExport(int records, int noticeEvery) {
  std::string text;
  for (int i = 1; i <= records; ++i) {
    const bool notice = noticeEvery > 0 && i % noticeEvery == 0;
    text += "PUPIL" + std::to_string(i) + "\t" + (notice ? "" : std::to_string(i)) + "\tSEDE1\r\n";
  }
  return text;
}

}  // namespace window_testing
