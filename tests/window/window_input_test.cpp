// The operator's keys and clicks: none is taken while the run works, also none of those still
// queued when it returns, so the program stays open with its message area; after the run
// "Continua" is the default button and Enter, keypad Enter, Space or a click press it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "converter_session.h"
#include "program_dir.h"
#include "run_harness.h"
#include "sample_program.h"
#include "window_run.h"
#include "window_test_support.h"

namespace frame::qt {
namespace {

using frame::testing::kTestStamp;
using frame::testing::ProgramDir;

// Input reaches the window's platform window, as the window system delivers it: the toolkit
// then routes keys to the focus and clicks to the widget under the pointer.
QWindow* PlatformWindow(ElaborazioneWindow& window) {
  return window.windowHandle();
}

void PostKey(QWindow* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool autoRepeat = false) {
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
  QCoreApplication::postEvent(target,
                              new QKeyEvent(QEvent::KeyPress, key, modifiers, text, autoRepeat));
  QCoreApplication::postEvent(target,
                              new QKeyEvent(QEvent::KeyRelease, key, modifiers, text, autoRepeat));
}

void PostClick(ElaborazioneWindow& window, QPoint at) {
  const QPointF global = window.mapToGlobal(QPointF(at));
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(
        PlatformWindow(window),
        new QMouseEvent(type, QPointF(at), global, Qt::LeftButton, held, Qt::NoModifier));
  }
}

QPoint ButtonCentre(ElaborazioneWindow& window) {
  return window.continueButton().geometry().center();
}

struct Input {
  const char* what;
  std::function<void(ElaborazioneWindow&)> post;
};

const Input kSpace{"Space",
                   [](ElaborazioneWindow& w) { PostKey(PlatformWindow(w), Qt::Key_Space); }};
const Input kEnter{"Enter",
                   [](ElaborazioneWindow& w) { PostKey(PlatformWindow(w), Qt::Key_Return); }};
const Input kKeypadEnter{"keypad Enter", [](ElaborazioneWindow& w) {
                           PostKey(PlatformWindow(w), Qt::Key_Enter, Qt::KeypadModifier);
                         }};
const Input kClick{"click on the button",
                   [](ElaborazioneWindow& w) { PostClick(w, ButtonCentre(w)); }};

// The sample converter; the test's input is posted at the end of its run, so it is still in
// the queue when the run returns.
std::function<void()> atEndOfRun;

RunOutcome GenerateThenInput(RunContext& run) {
  const RunOutcome outcome = sample::kProgram.generateDocument(run);
  if (atEndOfRun) atEndOfRun();
  return outcome;
}

class WindowInputTest : public ::testing::Test {
 protected:
  WindowInputTest() {
    window_testing::Application();
    program_ = window_testing::SampleIn(534, 521, 440);
    program_.generateDocument = GenerateThenInput;
    options_.clock = [] { return kTestStamp; };
    options_.onShown = [this](ElaborazioneWindow& window) {
      window_ = &window;
      // Most cases look at the queue alone; the time the window lets input settle after the
      // run has a case of its own.
      if (!settle_) window.inputSettleMs = 0;
    };
    options_.onBoxShown = [this](QMessageBox& box) {
      ++boxes_;
      if (whileNoticeOpen_) whileNoticeOpen_(box);
      box.button(QMessageBox::Ok)->click();
    };
    // Once the run has returned and the event loop has had its turn (queued input included),
    // the test looks at the window and then ends the program as the operator would.
    options_.onRunFinished = [this](ElaborazioneWindow& window) {
      QTimer::singleShot(settle_ ? ElaborazioneWindow::kInputSettleMs + 200 : 30, &window,
                         [this, &window] {
                           openAfterRun_ = window.isVisible();
                           continueReady_ = window.continueButton().isEnabled() &&
                                            window.continueButton().hasFocus() &&
                                            window.continueButton().isDefault();
                           if (beforeEnding_) beforeEnding_(window);
                           ending_(window);
                         });
    };
  }
  ~WindowInputTest() override { atEndOfRun = {}; }

  int Run(const std::string& exportText) {
    // Each run in a folder of its own.
    dir_ = std::make_unique<ProgramDir>();
    dir_->Write("sample.tab", exportText);
    return window_testing::RunWindowOrFail(program_, dir_->path(), options_, 10000);
  }

  ProgramDescription program_;
  std::unique_ptr<ProgramDir> dir_;
  WindowRunOptions options_;
  ElaborazioneWindow* window_ = nullptr;
  int boxes_ = 0;
  std::function<void(QMessageBox&)> whileNoticeOpen_;
  std::function<void(ElaborazioneWindow&)> beforeEnding_;
  std::function<void(ElaborazioneWindow&)> ending_ = kEnter.post;
  bool settle_ = false;
  bool openAfterRun_ = false;
  bool continueReady_ = false;
};

TEST_F(WindowInputTest, InputQueuedWhenTheRunReturnsIsDroppedAndEnterThenEnds) {
  const Input closeRequest{"close request", [](ElaborazioneWindow& w) {
                             QCoreApplication::postEvent(PlatformWindow(w), new QCloseEvent);
                           }};
  for (const Input& input : {kSpace, kEnter, kKeypadEnter, kClick, closeRequest}) {
    SCOPED_TRACE(input.what);
    openAfterRun_ = continueReady_ = false;
    atEndOfRun = [this, &input] {
      // Twice, as an impatient operator does.
      input.post(*window_);
      input.post(*window_);
    };
    EXPECT_EQ(Run(window_testing::SampleExport(200)), kExitDocument);
    EXPECT_TRUE(openAfterRun_) << "the queued input ended the program";
    EXPECT_TRUE(continueReady_);
    EXPECT_TRUE(dir_->Has("SAMPLE_SEDE1.TXT"));
  }
}

TEST_F(WindowInputTest, SpacePressedTwiceOnTheLastNoticeLeavesTheWindowOpen) {
  // The first Space confirms the last notice and the run ends at once; the second comes a
  // moment later, when "Continua" is already enabled.
  settle_ = true;
  whileNoticeOpen_ = [this](QMessageBox&) {
    if (boxes_ != 2) return;
    QTimer::singleShot(150, window_, [this] { kSpace.post(*window_); });
  };
  EXPECT_EQ(Run(window_testing::SampleExport(10, 5)), kExitDocument);
  EXPECT_EQ(boxes_, 2);
  EXPECT_TRUE(openAfterRun_);
  EXPECT_TRUE(continueReady_);
}

TEST_F(WindowInputTest, ContinuaIsPressedByEnterKeypadEnterSpaceAndAClick) {
  for (const Input& input : {kEnter, kKeypadEnter, kSpace, kClick}) {
    SCOPED_TRACE(input.what);
    ending_ = input.post;
    EXPECT_EQ(Run(window_testing::SampleExport(3)), kExitDocument);
    EXPECT_TRUE(openAfterRun_);
    EXPECT_TRUE(continueReady_);
  }
}

TEST_F(WindowInputTest, EnterOrSpaceHeldThroughTheNoticesDoesNotEndTheProgram) {
  // A held key repeats, marked as such by the toolkit or not: the window system sends a
  // release and a press at the same instant, which the toolkit marks only when it finds both
  // queued together.
  for (const int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
    SCOPED_TRACE(key);
    beforeEnding_ = [key](ElaborazioneWindow& window) {
      const QString text = key == Qt::Key_Space ? " " : "\r";
      auto post = [&](QEvent::Type type, bool autoRepeat, quint64 time) {
        auto* event = new QKeyEvent(type, key, Qt::NoModifier, text, autoRepeat);
        event->setTimestamp(time);
        QCoreApplication::postEvent(PlatformWindow(window), event);
      };
      post(QEvent::KeyPress, true, 0);
      for (const quint64 time : {5000u, 5033u}) {
        post(QEvent::KeyRelease, false, time);
        post(QEvent::KeyPress, false, time);
      }
      QCoreApplication::processEvents();
      EXPECT_TRUE(window.isVisible());
      post(QEvent::KeyRelease, false, 5040);  // let go at last
    };
    EXPECT_EQ(Run(window_testing::SampleExport(4, 2)), kExitDocument);
    EXPECT_TRUE(openAfterRun_);
  }
}

}  // namespace
}  // namespace frame::qt
