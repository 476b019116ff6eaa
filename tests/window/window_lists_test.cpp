// The notices the operator can stop and the lists she can keep, in the real window
// (offscreen): the check box of every notice, the summary, and the two save entries of the
// message area's menu with the save dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <memory>

#include "converter_session.h"
#include "display_text.h"
#include "document_files.h"
#include "faulty_file_system.h"
#include "program_dir.h"
#include "run_harness.h"
#include "sample_program.h"
#include "window_run.h"
#include "window_test_support.h"

namespace frame::qt {
namespace {

using frame::testing::kTestStamp;
using frame::testing::ProgramDir;

// The save entries of the message area's menu and whether each can be chosen.
std::vector<std::pair<QString, bool>> SaveEntries(ElaborazioneWindow& window) {
  const std::unique_ptr<QMenu> menu(window.CreateMessageMenu(QPoint(5, 5)));
  std::vector<std::pair<QString, bool>> entries;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QStringLiteral("Salva"))) {
      entries.emplace_back(action->text(), action->isEnabled());
    }
  }
  return entries;
}

// Answers the save dialog once it is open with `fileName` (empty: cancelled), after noting the
// name it proposed and its title; `answered` is set once it has.
void AnswerSaveDialog(const QString& fileName, QString* proposed, QString* title,
                      std::shared_ptr<bool> answered, int triesLeft = 3000) {
  QTimer::singleShot(10, [=] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (triesLeft > 0) {
        AnswerSaveDialog(fileName, proposed, title, answered, triesLeft - 1);
      } else {
        ADD_FAILURE() << "no save dialog";
        *answered = true;
      }
      return;
    }
    *answered = true;
    if (title != nullptr) *title = dialog->windowTitle();
    if (proposed != nullptr) *proposed = dialog->selectedFiles().value(0);
    if (fileName.isEmpty()) {
      dialog->reject();
    } else {
      // Typed into the name field, as the operator does: selectFile leaves that field alone
      // once it has the keyboard, which it gets at a moment of the window system's choosing.
      auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(nameField, nullptr);
      nameField->setText(fileName);
      QMetaObject::invokeMethod(dialog, "accept");
    }
  });
}

// Chooses a save entry of the menu and answers its dialog as AnswerSaveDialog does.
void ChooseSave(ElaborazioneWindow& window, int entry, const QString& fileName,
                QString* proposed = nullptr, QString* title = nullptr) {
  const auto answered = std::make_shared<bool>(false);
  AnswerSaveDialog(fileName, proposed, title, answered);
  const std::unique_ptr<QMenu> menu(window.CreateMessageMenu(QPoint(5, 5)));
  int seen = 0;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QStringLiteral("Salva")) && seen++ == entry) action->trigger();
  }
  // The entry opens its dialog once the menu has gone (queued); the dialog's own loop answers
  // it. On a busy machine that takes more than one round of events.
  while (!*answered) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();
}

class WindowListsTest : public ::testing::Test {
 protected:
  WindowListsTest() {
    window_testing::Application();
    options_.clock = [] { return kTestStamp; };
    options_.onShown = [this](ElaborazioneWindow& window) { window_ = &window; };
  }

  int Run() {
    return window_testing::RunWindowOrFail(window_testing::SampleIn(534, 521, 440), dir_.path(),
                                           options_);
  }

  ProgramDir dir_;
  WindowRunOptions options_;
  ElaborazioneWindow* window_ = nullptr;
};

// 50 pupils with a problem each; the operator ticks the box at the third notice: three notices
// in all, every pupil listed with its message, the summary counting all 50. The save entries
// stay greyed while the run goes on.
TEST_F(WindowListsTest, TickingTheBoxAtTheThirdNoticeStopsTheNoticesOnly) {
  dir_.Write("sample.tab", window_testing::SampleExport(50, 1));
  int notices = 0;
  std::vector<bool> untickedAtOpen;
  std::vector<QString> boxTexts;
  std::vector<std::pair<QString, bool>> entriesDuringRun;
  options_.onBoxShown = [&](QMessageBox& box) {
    ++notices;
    QCheckBox* stop = box.checkBox();
    ASSERT_NE(stop, nullptr);
    boxTexts.push_back(stop->text());
    untickedAtOpen.push_back(!stop->isChecked());
    EXPECT_EQ(box.windowTitle(), "ATTENZIONE!");
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    if (notices == 1) entriesDuringRun = SaveEntries(*window_);
    if (notices == 3) stop->setChecked(true);
    box.button(QMessageBox::Ok)->click();
  };
  std::string text;
  std::vector<std::pair<QString, bool>> entriesAfterRun;
  options_.onRunFinished = [&](ElaborazioneWindow& window) {
    text = window.messageArea().Bytes();
    entriesAfterRun = SaveEntries(window);
    window.continueButton().click();
  };

  EXPECT_EQ(Run(), kExitDocument);

  EXPECT_EQ(notices, 3);
  EXPECT_EQ(untickedAtOpen, std::vector<bool>(3, true));
  EXPECT_EQ(boxTexts[0], QString::fromUtf8("Non mostrare più gli avvisi in questa elaborazione"));
  std::string expected;
  for (int i = 1; i <= 50; ++i)
    expected += "Alunno PUPIL" + std::to_string(i) + "\r\nValore assente.\r\n";
  expected += "Riepilogo: 50 alunni elencati, 50 con problemi, 0 righe non considerate.\r\n" +
              CompletionText(dir_.path() / "SAMPLE_SEDE1.TXT");
  EXPECT_EQ(text, expected);
  const std::vector<std::pair<QString, bool>> greyed = {
      {"Salva elenco...", false}, {"Salva solo gli alunni con problemi...", false}};
  EXPECT_EQ(entriesDuringRun, greyed);
  const std::vector<std::pair<QString, bool>> ready = {
      {"Salva elenco...", true}, {"Salva solo gli alunni con problemi...", true}};
  EXPECT_EQ(entriesAfterRun, ready);
}

// Both lists are saved in the program's folder under the names proposed, as Windows-1252 text
// with CR LF; a cancelled dialog writes nothing.
TEST_F(WindowListsTest, TheTwoSavesWriteTheWholeListAndTheProblemEntries) {
  dir_.Write("sample.tab", "rossi\tuno\tS1\r\nbianch\xEC\t\tS1\r\nverdi\t3\tS1\r\n");
  options_.onBoxShown = ConfirmEveryBox();
  QString proposedWhole;
  QString proposedProblems;
  QString title;
  std::string text;
  options_.onRunFinished = [&](ElaborazioneWindow& window) {
    text = window.messageArea().Bytes();
    ChooseSave(window, 0, QString(), nullptr, nullptr);  // cancelled
    ChooseSave(window, 0, QFile::decodeName((dir_.path() / "tutto.txt").c_str()), &proposedWhole,
               &title);
    ChooseSave(window, 1, QFile::decodeName((dir_.path() / "problemi.txt").c_str()),
               &proposedProblems);
    window.continueButton().click();
  };

  EXPECT_EQ(Run(), kExitDocument);

  const QString folder = QFile::decodeName(dir_.path().c_str());
  EXPECT_EQ(proposedWhole, folder + "/Elenco-SAMPLE-2011-03-09-08-05-07.txt");
  EXPECT_EQ(proposedProblems, folder + "/Elenco-problemi-SAMPLE-2011-03-09-08-05-07.txt");
  EXPECT_EQ(title, "Salva elenco");
  EXPECT_EQ(dir_.Read("tutto.txt"), text + "\r\n");
  EXPECT_EQ(dir_.Read("problemi.txt"), "Alunno BIANCH\xCC\r\nValore assente.\r\n");
  EXPECT_EQ(dir_.Files().size(), 5u);  // the export, the two documents, the two lists
}

// A save that fails says so in a box, with the file and the reason, and leaves nothing behind.
TEST_F(WindowListsTest, ASaveThatFailsSaysSoAndLeavesNothing) {
  dir_.Write("sample.tab", "rossi\tuno\tS1\r\n");
  frame::testing::FaultyFileSystem files;
  files.FailOn(frame::testing::FileCall::kCreate, 2, ENOSPC);  // the first is the run's own
  options_.files = &files;
  std::vector<QString> boxes;
  options_.onBoxShown = [&boxes](QMessageBox& box) {
    boxes.push_back(box.windowTitle() + "|" + box.text());
    box.button(QMessageBox::Ok)->click();
  };
  options_.onRunFinished = [&](ElaborazioneWindow& window) {
    ChooseSave(window, 0, QFile::decodeName((dir_.path() / "tutto.txt").c_str()));
    window.continueButton().click();
  };

  EXPECT_EQ(Run(), kExitDocument);

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith("sample_converter|")) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains("spazio su disco esaurito")) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains(QString::fromUtf8("L'elenco non è stato salvato")));
  EXPECT_FALSE(dir_.Has("tutto.txt"));
  EXPECT_EQ(dir_.Files().size(), 3u);  // the export and the two documents
}

}  // namespace
}  // namespace frame::qt
