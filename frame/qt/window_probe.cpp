#include "window_probe.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#endif

namespace frame::qt {

#if defined(__unix__) && !defined(__APPLE__)

namespace {

// A display that does not answer within this time would leave the program hanging in the
// window too; the terminal serves the operator better.
constexpr auto kProbeTimeout = std::chrono::seconds(15);

[[noreturn]] void ProbeInChild() {
  // The toolkit's complaints about a missing display are not the operator's business: the
  // program says in its own words that it runs in the terminal.
  const int devNull = ::open("/dev/null", O_WRONLY);
  if (devNull >= 0) {
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
  }
  int argc = 1;
  char name[] = "probe";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  std::_Exit(0);
}

}  // namespace

bool WindowSystemReachable() {
  const pid_t child = ::fork();
  if (child < 0) return true;  // no probe possible: try the window itself
  if (child == 0) ProbeInChild();
  const auto deadline = std::chrono::steady_clock::now() + kProbeTimeout;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#else

bool WindowSystemReachable() {
  return true;
}

#endif

}  // namespace frame::qt
