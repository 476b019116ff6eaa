/*
 * Runs a program in a forked child with a filtered environment, standard input from /dev/null and
 * both outputs sent through pipes. The child applies the ProcessSetup and then execs; the parent
 * drains both pipes together until both close, then waits for the child and records its exit code
 * or signal.
 */
#include "process_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// The process's inherited environment, walked to build the child's.
extern char** environ;

namespace frame::testing {
namespace {

void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  int open = 2;
  char buffer[1 << 16];
  while (open > 0) {
    // Waiting on both pipes at once keeps a child that fills one pipe from blocking while the
    // other is being read.
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// In the child, before exec: applies the setup or ends the child with kSetupFailedStatus.
void ApplySetup(const ProcessSetup& setup) {
  const auto fail = [](const char* what) {
    // errno is kept first, since dprintf may change it.
    const int error_number = errno;
    ::dprintf(STDERR_FILENO, "process setup: %s: %s\n", what, std::strerror(error_number));
    std::_Exit(kSetupFailedStatus);
  };
  if (setup.fileSizeLimit) {
    // Soft and hard limits are both set, so the program cannot raise its own limit.
    const rlimit limit{static_cast<rlim_t>(*setup.fileSizeLimit),
                       static_cast<rlim_t>(*setup.fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) fail("setrlimit");
  }
  if (setup.userId) {
    const auto id = static_cast<uid_t>(*setup.userId);
    // Supplementary groups and the group are dropped before the user, since once the user is no
    // longer root those calls would be refused.
    if (::setgroups(0, nullptr) != 0) fail("setgroups");
    if (::setgid(static_cast<gid_t>(id)) != 0) fail("setgid");
    if (::setuid(id) != 0) fail("setuid");
  }
}

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& env, const ProcessSetup& setup) {
  // The inherited environment without a display, and without the names given in env, which
  // take their place.
  const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=') + 1); };
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string value = *entry;
    const std::string name = nameOf(value);
    if (name == "DISPLAY=" || name == "WAYLAND_DISPLAY=") continue;
    const bool replaced = std::any_of(
        env.begin(), env.end(), [&](const std::string& given) { return nameOf(given) == name; });
    if (!replaced) environment.push_back(value);
  }
  // Given entries go last, so a DISPLAY given in env is present even though the inherited one was
  // removed.
  environment.insert(environment.end(), env.begin(), env.end());

  int outPipe[2];
  int errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(outPipe[1], STDOUT_FILENO);
    ::dup2(errPipe[1], STDERR_FILENO);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    ApplySetup(setup);
    std::vector<char*> argv;
    const std::string programText = program.string();
    argv.push_back(const_cast<char*>(programText.c_str()));
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& value : environment) envp.push_back(const_cast<char*>(value.c_str()));
    envp.push_back(nullptr);
    ::execve(programText.c_str(), argv.data(), envp.data());
    // 127 marks a program that could not be executed, kept apart from kSetupFailedStatus.
    std::_Exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ProcessResult result;
  ReadBoth(outPipe[0], errPipe[0], result.out, result.err);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A signalled child leaves exitStatus at -1; an exited one leaves signal at 0.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace frame::testing
