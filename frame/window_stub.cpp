// The build without a window toolkit: every program runs in the terminal.
#include "program_main.h"
#include "window.h"

namespace frame {

int RunInWindow(const ProgramDescription&, const std::filesystem::path&, int, char**) {
  return kWindowUnavailable;
}

}  // namespace frame
