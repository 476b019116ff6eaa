// The window on a real X server of its own, with a window manager: the manager frames the
// window only after it is shown, and the window, title bar included, must still end up in the
// centre of the screen; the text a run leaves on the clipboard outlives the program where a
// clipboard manager runs. Skipped where Xvfb or openbox is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "elaborazione_window.h"
#include "program_dir.h"
#include "window_test_support.h"
#include "x11_helpers.h"

// In the sanitizer build: the session bus library that the toolkit's X11 platform loads keeps
// its connection data until the process ends, and the toolkit never shuts it down; that memory
// is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace frame::qt {
namespace {

// A child process, stopped when the object goes.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  void Start(const char* program, const std::vector<std::string>& arguments, int keepFd = -1) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keepFd) ::close(fd);
    }
    ::execvp(program, argv.data());
    std::_Exit(127);
  }

 private:
  pid_t pid_ = -1;
};

bool Installed(const char* path) {
  return std::filesystem::exists(path);
}

// Xvfb on a display it picks itself, with openbox managing it.
class ManagedDisplay {
 public:
  ManagedDisplay() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    server_.Start("Xvfb",
                  {"-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp", "-screen", "0",
                   "1024x768x24"},
                  pipeFds[1]);
    ::close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeFds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
    manager_.Start("openbox", {"--sm-disable"});
    managed_ = window_testing::WaitForWindowManager(display_, 10000);
  }
  const std::string& display() const { return display_; }
  bool managed() const { return managed_; }

 private:
  Child server_;
  Child manager_;
  std::string display_;
  bool managed_ = false;
};

TEST(WindowManagerTest, WindowIsCentredWithItsFrameOnceTheManagerHasFramedIt) {
  if (!Installed("/usr/bin/Xvfb") || !Installed("/usr/bin/openbox")) {
    GTEST_SKIP() << "Xvfb or openbox not installed";
  }
  const ManagedDisplay display;
  ASSERT_FALSE(display.display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(display.managed()) << "openbox did not start";
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication& application = window_testing::Application();
  (void)application;

  for (const window_testing::WindowGeometry& geometry : window_testing::kGeometries) {
    SCOPED_TRACE(geometry.program);
    ElaborazioneWindow window(
        window_testing::SampleIn(geometry.clientWidth, geometry.messageWidth, geometry.buttonLeft));
    window.ShowCentred();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto centred = [&] {
      const QRect frame = window.frameGeometry();
      return frame.top() < window.geometry().top() - 5 &&
             (frame.center() - screen.center()).manhattanLength() <= 1;
    };
    QElapsedTimer waited;
    waited.start();
    while (!centred() && waited.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(10);
    }
    // Still there a moment later: the window is not moved again.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    const QRect frame = window.frameGeometry();
    EXPECT_LT(frame.top(), window.geometry().top() - 5) << "no title bar around the window";
    EXPECT_LE((frame.center() - screen.center()).manhattanLength(), 1)
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on " << screen.width() << "x" << screen.height();
  }
}

TEST(WindowManagerTest, ClipboardTextOutlivesTheProgramWhereAClipboardManagerRuns) {
  if (!Installed("/usr/bin/Xvfb") || !Installed("/usr/bin/openbox")) {
    GTEST_SKIP() << "Xvfb or openbox not installed";
  }
  const ManagedDisplay display;
  ASSERT_FALSE(display.display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(display.managed()) << "openbox did not start";
  window_testing::ClipboardKeeper keeper(display.display());
  ASSERT_TRUE(keeper.owning());
  frame::testing::ProgramDir dir;
  dir.Write("sample.tab", "PUPIL1\t1\tSEDE1\r\n");

  const pid_t program = ::fork();
  if (program == 0) {
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("CONVERTERS_TEST_CONFIRM_BOXES", "1", 1);
    ::execl(CLIPBOARD_CONVERTER, CLIPBOARD_CONVERTER, "--dir", dir.path().c_str(),
            static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  bool ended = false;
  keeper.Serve(
      [&] {
        ended = ended || ::waitpid(program, &status, WNOHANG) == program;
        return ended;
      },
      30000);
  if (!ended) {
    ::kill(program, SIGKILL);
    ::waitpid(program, &status, 0);
  }
  ASSERT_TRUE(ended) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);  // through its error box
  ASSERT_TRUE(keeper.saved().has_value()) << "the clipboard was not handed over";
  EXPECT_EQ(*keeper.saved(), "Alunno ROSSI MARIO\nAlunno COSTA N\u00CCCOL\u00D2\n");
}

}  // namespace
}  // namespace frame::qt
