// The real program started with a display set: in its window (offscreen, boxes confirmed by
// the test setting), or in the terminal when that display cannot be opened.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "process_run.h"
#include "program_dir.h"

namespace {

using frame::testing::ProcessResult;
using frame::testing::ProgramDir;
using frame::testing::RunProcess;

// Removes a variable of the test's environment for the life of the object.
class WithoutVariable {
 public:
  explicit WithoutVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
    unsetenv(name);
  }
  ~WithoutVariable() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// A bare X server (no window manager) on a free display, stopped at the end of the test.
class BareXServer {
 public:
  BareXServer() {
    const std::filesystem::path server = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(server)) return;
    for (int number = 171; number < 200 && display_.empty(); ++number) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
      const std::string display = ":" + std::to_string(number);
      pid_ = ::fork();
      if (pid_ == 0) {
        ::execl(server.c_str(), "Xvfb", display.c_str(), "-nolisten", "tcp", "-screen", "0",
                "1024x768x24", static_cast<char*>(nullptr));
        std::_Exit(127);
      }
      for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (std::filesystem::exists(socket)) display_ = display;
    }
  }
  ~BareXServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

  const std::string& display() const { return display_; }  // empty: no server

 private:
  pid_t pid_ = -1;
  std::string display_;
};

constexpr const char* kExport = "PUPIL1\t1\tSEDE1\r\nPUPIL2\t2\tSEDE1\r\n";

TEST(WindowProcessTest, UnreachableDisplayRunsInTheTerminalInstead) {
  ProgramDir dir;
  dir.Write("sample.tab", kExport);
  // The toolkit's own choice of window system, on a display where no server listens.
  const WithoutVariable platform("QT_QPA_PLATFORM");
  const ProcessResult result =
      RunProcess(SAMPLE_CONVERTER, {"--dir", dir.path().string()}, {"DISPLAY=:973"});

  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_NE(result.err.find("Impossibile aprire la finestra"), std::string::npos) << result.err;
  EXPECT_EQ(result.out.rfind("Alunno PUPIL1\r\nAlunno PUPIL2\r\nRiepilogo: 2 alunni elencati", 0),
            0u)
      << result.out;
  EXPECT_TRUE(dir.Has("SAMPLE_SEDE1.TXT"));
}

TEST(WindowProcessTest, WindowRunsEndWithTheStatusOfTheirBoxes) {
  const std::vector<std::string> windowEnvironment = {"DISPLAY=:973", "QT_QPA_PLATFORM=offscreen",
                                                      "CONVERTERS_TEST_CONFIRM_BOXES=1"};
  struct Case {
    const char* what;
    const char* exportText;  // nullptr: no export
    std::size_t filesAfter;
  };
  const Case cases[] = {
      {"missing export", nullptr, 0},
      {"failure mid-run", "PUPIL1\t1\tSEDE1\r\nPUPIL2\tCRASH\tSEDE1\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDir dir;
    if (c.exportText != nullptr) dir.Write("sample.tab", c.exportText);
    const ProcessResult result =
        RunProcess(SAMPLE_CONVERTER, {"--dir", dir.path().string()}, windowEnvironment);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    // The window shows the message area; nothing of it goes to the terminal.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find("Impossibile aprire la finestra"), std::string::npos);
    EXPECT_EQ(dir.Files().size(), c.filesAfter);
  }
}

TEST(WindowProcessTest, WindowOnABareXServerBecomesActiveAndRuns) {
  const BareXServer server;
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb here";
  ProgramDir dir;
  // The run ends on its failure box (confirmed by the test setting), so it can only have
  // ended once the window was activated with nobody there to give it the focus.
  dir.Write("sample.tab", "PUPIL1\t1\tSEDE1\r\nPUPIL2\tCRASH\tSEDE1\r\n");
  const WithoutVariable platform("QT_QPA_PLATFORM");
  const WithoutVariable leakOptions("LSAN_OPTIONS");
  const ProcessResult result =
      RunProcess("/usr/bin/timeout", {"60", SAMPLE_CONVERTER, "--dir", dir.path().string()},
                 {"DISPLAY=" + server.display(), "CONVERTERS_TEST_CONFIRM_BOXES=1",
                  // In the sanitizer build: the desktop's session bus library is not ours to free.
                  "LSAN_OPTIONS=suppressions=" WINDOW_LSAN_SUPPRESSIONS});

  EXPECT_EQ(result.exitStatus, 1) << "124 means the run never started\n" << result.err;
  EXPECT_EQ(result.err.find("Impossibile aprire la finestra"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");          // the entries went to the window, not to the terminal
  EXPECT_EQ(dir.Files().size(), 2u);  // the export and the working document the failure left
}

}  // namespace
