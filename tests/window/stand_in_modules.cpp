// Stand-ins for the window module, for the loader's tests (window_module_test.cpp): built once
// without the entry (a module the loader opens but cannot run) and once with an entry that
// answers as a module of another version of the programs does.
#include "window_module.h"

#ifdef STAND_IN_OF_ANOTHER_VERSION
extern "C" int converters_window_run(const char*, const frame::ProgramDescription*, const char*,
                                     int, char**) {
  return frame::kWindowModuleOtherVersion;
}
#else
extern "C" __attribute__((visibility("default"))) int converters_window_something_else() {
  return 0;
}
#endif
