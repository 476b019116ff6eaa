// The window front end of the programs on Windows: runs the program in its native window
// `Elaborazione`.
#include <windows.h>

#include "converter_session.h"
#include "elaborazione_window.h"
#include "file_system.h"
#include "program_main.h"
#include "win32_desktop.h"
#include "window.h"

namespace frame {

int RunInWindow(const ProgramDescription& program, const std::filesystem::path& programDirectory,
                int, char**) {
  win32::ElaborazioneWindow window(program);
  if (!window.created()) return kWindowUnavailable;
  win32::Win32Desktop desktop(window, program.name);
  const std::unique_ptr<FileSystem> files = MakeSystemFileSystem();
  ConverterSession session(program, desktop, *files, LocalNow, programDirectory);
  using State = ConverterSession::State;

  // The run cannot be interrupted safely (a document half written, a notice pending), so the
  // window refuses to close while it works; any other time closing ends the program.
  window.mayClose = [&session] { return session.state() != State::kRunning; };
  if (!session.Load()) return session.exitStatus();

  window.onActivated = [&session] { session.Activate(); };
  window.onContinue = [&session] { session.Continue(); };
  window.ShowCentred();

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!window.TakesInput(message)) continue;
    // The keyboard as in a dialog: Tab between the controls, Enter presses "Continua".
    if (window.window() != nullptr && ::IsDialogMessageW(window.window(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return session.exitStatus();
}

}  // namespace frame
