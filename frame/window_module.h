// The Qt window as a module of its own (Linux). The programs link no window toolkit: a run in
// the terminal starts without the toolkit's libraries, and only a program that opens its window
// loads the module that holds it, from the executable's own folder. The loader
// (window_module_loader.cpp, the programs' RunInWindow) and the module
// (qt/window_module_entry.cpp) meet in the one function declared here, the only symbol the
// module exports.
#pragma once

#include "program_description.h"

namespace frame {

// The module's file, beside the executable.
inline constexpr const char* kWindowModuleFile = "libconverters_window.so";

// The module's answer when it was built for another version of the programs: it has done
// nothing, and the program runs in the terminal.
inline constexpr int kWindowModuleOtherVersion = -2;

}  // namespace frame

// Runs the program in its window as RunInWindow does (window.h) and gives the exit status, or
// kWindowUnavailable. programVersion is the version the program was built as; a module of
// another version gives kWindowModuleOtherVersion without reading anything else, since the
// description it is handed may not be laid out as it expects. programDirectory is the folder
// as the system names it.
extern "C" __attribute__((visibility("default"))) int converters_window_run(
    const char* programVersion, const frame::ProgramDescription* program,
    const char* programDirectory, int argc, char** argv);
