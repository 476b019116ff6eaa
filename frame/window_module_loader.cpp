// RunInWindow of the Linux programs with the Qt window: loads the window module from the
// executable's folder and runs the program in it (window_module.h). The program itself links no
// window toolkit, so a run in the terminal never loads one. A module that is missing or cannot
// be loaded (the toolkit is not installed, the file is damaged, it is of another version) is
// said in one line on standard error, and the program goes on as when no window can be opened.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "program_main.h"
#include "run_failure.h"
#include "text_1252.h"
#include "window.h"
#include "window_module.h"

#ifndef CONVERTERS_VERSION
#error "CONVERTERS_VERSION: the module must be of the program's own version"
#endif

namespace frame {
namespace {

void SayNotLoaded(const std::filesystem::path& module, std::string_view reason) {
  std::string line = "Impossibile caricare il modulo della finestra '";
  line += module.native();
  line += "': ";
  line += reason;
  line += ".\n";
  std::fputs(line.c_str(), stderr);
}

// The loader's reason without the module's path in front, which the line says already.
std::string LoaderReason(const std::filesystem::path& module) {
  const char* text = ::dlerror();
  std::string reason = text != nullptr ? text : "";
  const std::string prefix = module.native() + ": ";
  if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
  return reason;
}

}  // namespace

int RunInWindow(const ProgramDescription& program, const std::filesystem::path& programDirectory,
                int argc, char** argv) {
  const std::filesystem::path module =
      ExecutableDirectory(argc > 0 ? argv[0] : nullptr) / kWindowModuleFile;
  struct stat info {};
  if (::stat(module.c_str(), &info) != 0) {
    SayNotLoaded(module, Utf8From1252(SystemReason(errno)));
    return kWindowUnavailable;
  }
  // Every symbol of the module and of the toolkit is bound now: a toolkit older than the one
  // the module was built against fails here, with the loader's reason, instead of ending the
  // program at the first call that misses. The module stays loaded until the program ends (the
  // toolkit leaves handlers behind that run at exit).
  void* const handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    SayNotLoaded(module, LoaderReason(module));
    return kWindowUnavailable;
  }
  const auto run =
      reinterpret_cast<decltype(&converters_window_run)>(::dlsym(handle, "converters_window_run"));
  if (run == nullptr) {
    SayNotLoaded(module, LoaderReason(module));
    return kWindowUnavailable;
  }
  const int status = run(CONVERTERS_VERSION, &program, programDirectory.c_str(), argc, argv);
  if (status == kWindowModuleOtherVersion) {
    SayNotLoaded(module, std::string("il modulo non \xC3\xA8 della versione dei programmi (") +
                             CONVERTERS_VERSION + ")");
    return kWindowUnavailable;
  }
  return status;
}

}  // namespace frame
