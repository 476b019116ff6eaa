// A converter run in its real window (offscreen): the load check, the one run on the first
// activation, the notices while the run waits, the failure box, and the end of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

#include "converter_session.h"
#include "display_text.h"
#include "document_files.h"
#include "program_dir.h"
#include "run_harness.h"
#include "sample_program.h"
#include "site_rule.h"
#include "window_run.h"
#include "window_test_support.h"

namespace frame::qt {
namespace {

using frame::testing::kTestStamp;
using frame::testing::ProgramDir;

int generateCalls = 0;

RunOutcome CountingGenerate(RunContext& run) {
  ++generateCalls;
  return sample::kProgram.generateDocument(run);
}

ProgramDescription CountingSample() {
  ProgramDescription program = window_testing::SampleIn(534, 521, 440);
  program.generateDocument = CountingGenerate;
  return program;
}

// A box as it stood on the screen.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  bool hasOk = false;
  bool modal = false;
  bool plainText = false;    // names are never read as markup
  bool windowShown = false;  // the window was on the screen behind it
  bool buttonEnabled = false;
  std::string messageText;  // the message area at that moment
  bool caretAtEnd = false;
};

class WindowRunTest : public ::testing::Test {
 protected:
  WindowRunTest() {
    window_testing::Application();
    generateCalls = 0;
    options_.clock = [] { return kTestStamp; };
    options_.onShown = [this](ElaborazioneWindow& window) { window_ = &window; };
  }

  // Records each box as it stands, runs the test's own step while it is open, then presses OK.
  void ConfirmBoxes(std::function<void(QMessageBox&)> whileOpen = {}) {
    options_.onBoxShown = [this, whileOpen](QMessageBox& box) {
      SeenBox seen;
      seen.title = box.windowTitle();
      seen.text = box.text();
      seen.icon = box.icon();
      seen.buttons = static_cast<int>(box.buttons().size());
      seen.hasOk = box.button(QMessageBox::Ok) != nullptr;
      seen.modal = box.isModal();
      seen.plainText = box.textFormat() == Qt::PlainText;
      if (window_ != nullptr) {
        seen.windowShown = window_->isVisible();
        seen.buttonEnabled = window_->continueButton().isEnabled();
        seen.messageText = window_->messageArea().Bytes();
        seen.caretAtEnd = window_->messageArea().textCursor().atEnd();
      }
      boxes_.push_back(seen);
      if (whileOpen) whileOpen(box);
      box.button(QMessageBox::Ok)->click();
    };
  }

  int Run(const ProgramDescription& program) {
    return window_testing::RunWindowOrFail(program, dir_.path(), options_);
  }

  ProgramDir dir_;
  WindowRunOptions options_;
  ElaborazioneWindow* window_ = nullptr;
  std::vector<SeenBox> boxes_;
};

TEST_F(WindowRunTest, MissingExportShowsOnlyTheErrorBoxAndEnds) {
  ConfirmBoxes();
  EXPECT_EQ(Run(CountingSample()), kExitFailed);

  EXPECT_EQ(window_, nullptr) << "the window must never be shown";
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "sample_converter");
  EXPECT_EQ(boxes_[0].text, DisplayText(MissingExportText(dir_.path() / "sample.tab")));
  EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes_[0].buttons, 1);
  EXPECT_TRUE(boxes_[0].hasOk);
  EXPECT_EQ(generateCalls, 0);
  EXPECT_TRUE(dir_.Files().empty());
}

TEST_F(WindowRunTest, FirstActivationRunsOnceNoticesWaitAndContinuaEnds) {
  dir_.Write("sample.tab", "PUPIL1\t1\tSEDE1\r\nPUPIL2\t\tSEDE1\r\nPUPIL3\t3\tSEDE1\r\n");
  bool closedDuringNotice = true;
  ConfirmBoxes([this, &closedDuringNotice](QMessageBox&) {
    // The operator tries to close the window, and the window is activated again behind the
    // notice: the run neither stops nor starts a second time.
    closedDuringNotice = window_->close();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window_, &activate);
  });
  std::string textAtEnd;
  options_.onRunFinished = [&](ElaborazioneWindow& window) {
    EXPECT_TRUE(window.continueButton().isEnabled());
    textAtEnd = window.messageArea().Bytes();
    EXPECT_TRUE(window.messageArea().textCursor().atEnd());
    // A later activation (the operator coming back to the window) changes nothing.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.messageArea().Bytes(), textAtEnd);
    window.continueButton().click();
  };

  EXPECT_EQ(Run(CountingSample()), kExitDocument);

  EXPECT_EQ(generateCalls, 1);
  EXPECT_FALSE(closedDuringNotice);
  ASSERT_EQ(boxes_.size(), 1u);
  const SeenBox& notice = boxes_[0];
  EXPECT_EQ(notice.title, "ATTENZIONE!");
  EXPECT_EQ(notice.text, "Alunno PUPIL2\n\nValore assente.");
  EXPECT_EQ(notice.icon, QMessageBox::Critical);
  EXPECT_EQ(notice.buttons, 1);
  EXPECT_TRUE(notice.modal);
  EXPECT_TRUE(notice.plainText);
  EXPECT_TRUE(notice.windowShown);
  EXPECT_FALSE(notice.buttonEnabled);
  EXPECT_EQ(notice.messageText, "Alunno PUPIL1\r\n");
  EXPECT_TRUE(notice.caretAtEnd);

  EXPECT_EQ(textAtEnd,
            "Alunno PUPIL1\r\nAlunno PUPIL2\r\nValore assente.\r\nAlunno PUPIL3\r\n"
            "Riepilogo: 3 alunni elencati, 1 con problemi, 0 righe non considerate.\r\n" +
                CompletionText(dir_.path() / "SAMPLE_SEDE1.TXT"));
  EXPECT_TRUE(dir_.Has("SAMPLE_SEDE1.TXT"));
}

// A run that leaves no document says so in a box too, before "Continua" is enabled: the last
// line of a long list is easily missed.
TEST_F(WindowRunTest, SeveralSitesWarningAlsoShowsABoxBeforeContinua) {
  dir_.Write("sample.tab", "PUPIL1\t1\tSEDE1\r\nPUPIL2\t2\tSEDE2\r\n");
  ConfirmBoxes();
  options_.onRunFinished = [](ElaborazioneWindow& window) { window.continueButton().click(); };

  EXPECT_EQ(Run(CountingSample()), kExitSeveralSites);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "sample_converter");
  EXPECT_EQ(boxes_[0].text, DisplayText(SeveralSitesBoxText()));
  EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
  EXPECT_FALSE(boxes_[0].buttonEnabled);
  EXPECT_TRUE(boxes_[0].messageText.ends_with(SeveralSitesWarning()));
  EXPECT_FALSE(dir_.Has("SAMPLE_SEDE2.TXT"));
}

TEST_F(WindowRunTest, FailureShowsTheSessionsErrorBoxAndEndsWithoutEnablingTheButton) {
  const std::string exportText = "PUPIL1\t1\tSEDE1\r\nPUPIL2\tCRASH\tSEDE1\r\n";
  dir_.Write("sample.tab", exportText);
  bool finished = false;
  options_.onRunFinished = [&finished](ElaborazioneWindow&) { finished = true; };
  ConfirmBoxes();

  EXPECT_EQ(Run(CountingSample()), kExitFailed);

  // The same run against the recording desktop gives the box the window must show.
  ProgramDir other;
  other.Write("sample.tab", exportText);
  const frame::testing::RunResult recorded =
      frame::testing::RunOnce(CountingSample(), other.path());
  ASSERT_EQ(recorded.desktop.boxes.size(), 1u);

  EXPECT_FALSE(finished);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "sample_converter");
  EXPECT_EQ(boxes_[0].text, DisplayText(recorded.desktop.boxes[0].text));
  EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(boxes_[0].windowShown);
  EXPECT_FALSE(boxes_[0].buttonEnabled);
  EXPECT_EQ(boxes_[0].messageText, "Alunno PUPIL1\r\n");
  // The working document stays as the failure left it.
  EXPECT_TRUE(dir_.Has("SAMPLE-2011-03-09-08-05-07.txt"));
  EXPECT_FALSE(dir_.Has("SAMPLE_SEDE1.TXT"));
}

TEST_F(WindowRunTest, ClosingTheWindowOtherwiseEndsTheProgramLikeContinua) {
  dir_.Write("sample.tab", "PUPIL1\t1\tSEDE1\r\n");
  options_.onRunFinished = [](ElaborazioneWindow& window) { EXPECT_TRUE(window.close()); };
  EXPECT_EQ(Run(CountingSample()), kExitDocument);
  EXPECT_EQ(generateCalls, 1);

  // Closed before it was ever activated: nothing runs and no document is left.
  generateCalls = 0;
  ProgramDir untouched;
  untouched.Write("sample.tab", "PUPIL1\t1\tSEDE1\r\n");
  options_.onRunFinished = {};
  options_.onShown = [](ElaborazioneWindow& window) { EXPECT_TRUE(window.close()); };
  EXPECT_EQ(window_testing::RunWindowOrFail(CountingSample(), untouched.path(), options_),
            kExitFailed);
  EXPECT_EQ(generateCalls, 0);
  EXPECT_EQ(untouched.Files().size(), 1u);
}

TEST_F(WindowRunTest, NoticeWithAVeryLongNameWrapsWithinTheScreen) {
  const std::string name(300, 'N');
  dir_.Write("sample.tab", name + "\t\tSEDE1\r\n");
  bool checked = false;
  ConfirmBoxes([&checked](QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_LE(box.width(), screen.width() * 3 / 4);
    // Nothing is cut off: the longest piece that cannot be broken fits the label.
    EXPECT_LE(label->minimumSizeHint().width(), label->width());
    checked = true;
  });
  options_.onRunFinished = [](ElaborazioneWindow& window) { window.continueButton().click(); };
  EXPECT_EQ(Run(CountingSample()), kExitDocument);
  EXPECT_TRUE(checked);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text.remove(QChar(0x200B)),
            QString::fromStdString("Alunno " + name + "\n\nValore assente."));
}

// A run that takes its time: one entry every millisecond for about a second and a half.
QElapsedTimer testClock;
qint64 slowRunStart = 0;
qint64 slowRunEnd = 0;

RunOutcome SlowGenerate(RunContext& run) {
  slowRunStart = testClock.elapsed();
  for (int pupil = 1; testClock.elapsed() - slowRunStart < 1500; ++pupil) {
    run.desktop.AppendMessageText("Alunno PUPIL" + std::to_string(pupil) + "\r\n");
    run.desktop.MoveCaretToEnd();
    QThread::msleep(1);
  }
  slowRunEnd = testClock.elapsed();
  return RunOutcome::kDocumentWritten;
}

// The times at which a widget is painted.
class PaintTimes final : public QObject {
 public:
  std::vector<qint64> times;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) times.push_back(testClock.elapsed());
    return false;
  }
};

TEST_F(WindowRunTest, LongRunShowsItsProgressSeveralTimesASecond) {
  // The run holds the event loop; the operator must still see the message area grow.
  dir_.Write("sample.tab", "PUPIL1\t1\tSEDE1\r\n");
  ProgramDescription program = CountingSample();
  program.generateDocument = SlowGenerate;
  testClock.start();
  PaintTimes paints;
  options_.onShown = [&paints](ElaborazioneWindow& window) {
    window.messageArea().viewport()->installEventFilter(&paints);
  };
  options_.onRunFinished = [&paints](ElaborazioneWindow& window) {
    window.messageArea().viewport()->removeEventFilter(&paints);
    window.continueButton().click();
  };
  EXPECT_EQ(Run(program), kExitDocument);

  std::vector<qint64> during{slowRunStart};
  for (const qint64 time : paints.times) {
    if (time > slowRunStart && time < slowRunEnd) during.push_back(time);
  }
  during.push_back(slowRunEnd);
  qint64 longestWait = 0;
  for (std::size_t i = 1; i < during.size(); ++i) {
    longestWait = std::max(longestWait, during[i] - during[i - 1]);
  }
  EXPECT_GE(during.size(), 6u) << "painted " << during.size() - 2 << " times in the run";
  EXPECT_LE(longestWait, 700) << "the message area stood still for " << longestWait << " ms";
}

}  // namespace
}  // namespace frame::qt
