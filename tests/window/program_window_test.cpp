// The window of each of the four programs as the operator sees it: the caption in the title
// bar and the geometry of the window, its message area and its button, as each program is
// built (the Qt window on the offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include "elaborazione_window.h"
#include "exam_run.h"
#include "graduate_run.h"
#include "registry_run.h"
#include "survey_run.h"

namespace {

QApplication& Application() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "program_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

struct ProgramWindow {
  const frame::ProgramDescription* program;
  const char* captionUtf8;
  int width;
  int messageWidth;
  int buttonLeft;
};

TEST(ProgramWindow, EachProgramHasItsCaptionAndItsGeometry) {
  Application();
  const ProgramWindow windows[] = {
      {&registry_export::kProgram, "Creazione documento da inviare per anagrafe regionale obbligo",
       463, 449, 368},
      {&exam_results::kProgram,
       "Creazione documento da inviare per rilevazione esiti Esami di Stato - v. 120710", 534, 521,
       440},
      {&section_survey::kProgram,
       "Creazione documento da inviare per rilevazione anagrafe alunni - v. 050710", 534, 521, 440},
      {&graduate_survey::kProgram,
       "Creazione documento da inviare per rilevazione diplomati ISTAT - v. 260309", 534, 521, 440},
  };
  for (const ProgramWindow& expected : windows) {
    SCOPED_TRACE(std::string(expected.program->name));
    frame::qt::ElaborazioneWindow window(*expected.program);
    window.ShowCentred();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(expected.captionUtf8));
    EXPECT_EQ(window.size(), QSize(expected.width, 400));
    EXPECT_EQ(window.messageArea().geometry(), QRect(8, 8, expected.messageWidth, 353));
    EXPECT_EQ(window.continueButton().geometry(), QRect(expected.buttonLeft, 368, 89, 25));
  }
}

}  // namespace
