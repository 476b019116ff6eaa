// The window front end of the programs on Windows: runs the program in its native window
// `Elaborazione`.
#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "converter_session.h"
#include "elaborazione_window.h"
#include "file_system.h"
#include "program_main.h"
#include "run_list.h"
#include "wide_text.h"
#include "win32_desktop.h"
#include "window.h"

namespace frame {
namespace {

// Asks where to save one of the run's lists, in the system's save dialog, and saves it there; a
// failure is told in a box and changes nothing.
void SaveListAsked(const win32::ElaborazioneWindow& window, win32::Win32Desktop& desktop,
                   const ConverterSession& session, ListKind kind) {
  const RunList& list = session.list();
  const std::filesystem::path proposed = ProposedListName(list, kind);
  std::string_view title = ListMenuText(kind);
  if (title.ends_with("...")) title.remove_suffix(3);
  const std::wstring wideTitle = win32::WideFrom1252(title);
  const std::wstring folder = proposed.parent_path().wstring();
  const std::wstring name = proposed.filename().wstring();
  std::vector<wchar_t> file(32768, L'\0');
  name.copy(file.data(), file.size() - 1);
  // A description and its pattern, each ended by a null, and a null that ends the list (the
  // one after the string's last character).
  const std::wstring filter = std::wstring(L"File di testo (*.txt)") + L'\0' + L"*.txt" + L'\0';
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window.window();
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.c_str();
  dialog.lpstrTitle = wideTitle.c_str();
  dialog.lpstrDefExt = L"txt";
  dialog.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!::GetSaveFileNameW(&dialog)) return;
  if (const std::optional<std::string> box = SaveList(
          session.files(), std::filesystem::path(file.data()), list, desktop.MessageText(), kind)) {
    desktop.ShowMessageBox(*box, session.program().name);
  }
}

}  // namespace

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
  window.listsReady = [&session] { return session.state() == State::kDone; };
  window.onSaveList = [&](ListKind kind) { SaveListAsked(window, desktop, session, kind); };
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
