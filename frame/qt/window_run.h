// A program run in its window `Elaborazione`: load, window shown in the centre of the screen,
// the one run on the first activation, the end on "Continua" or when the window closes. Needs
// a QApplication; the window module's entry makes one (window_module_entry.cpp), tests and
// measurements bring their own.
#pragma once

#include <filesystem>
#include <functional>

#include "elaborazione_window.h"
#include "file_system.h"
#include "program_description.h"
#include "qt_desktop.h"
#include "run_stamp.h"

namespace frame::qt {

struct WindowRunOptions {
  FileSystem* files = nullptr;  // the real file system when null
  Clock clock = LocalNow;
  // Each message box once it is open (see BoxShownHook); unset, the operator closes it.
  BoxShownHook onBoxShown;
  // The window has just been shown.
  std::function<void(ElaborazioneWindow&)> onShown;
  // The run has finished and the button is enabled; the window is still open.
  std::function<void(ElaborazioneWindow&)> onRunFinished;
};

// Runs the program in its window until the window closes and gives the exit status.
int RunProgramWindow(const ProgramDescription& program,
                     const std::filesystem::path& programDirectory,
                     const WindowRunOptions& options = {});

}  // namespace frame::qt
