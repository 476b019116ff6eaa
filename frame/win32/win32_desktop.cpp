#include "win32_desktop.h"

#include <commctrl.h>

#include <cstring>

#include "wide_text.h"

namespace frame::win32 {
namespace {

// During a long run without notices the window is brought up to date a few times a second, so
// the operator sees it working; more often would cost the run time for nothing.
constexpr ULONGLONG kRepaintIntervalMs = 250;
// The most text handed to the message area at once: about 2,500 entries, a tenth of a second of
// the control's work under Wine.
constexpr std::size_t kLargestPiece = 64 * 1024;

// Another program may hold the clipboard for a while; it is asked again for about five seconds.
constexpr int kClipboardAttempts = 100;
constexpr DWORD kClipboardWaitMs = 50;

// Notices wider than the screen: a run of characters without a blank longer than this is
// shown broken over lines (the text itself, as the terminal and the tests see it, is whole).
constexpr std::size_t kLongestUnbrokenRun = 64;

// The locale that goes with the text on the clipboard: Italian, whose code page is 1252, so a
// program that asks for another form of the text gets it converted from the right one.
constexpr LCID kTextLocale = MAKELCID(MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), SORT_DEFAULT);

constexpr char kClipboardUnavailable[] =
    "Impossibile copiare l'elenco degli alunni negli appunti: gli appunti sono occupati da un "
    "altro programma o la memoria \xE8 esaurita.\r\n\r\n"
    "L'elenco resta nell'area dei messaggi, da cui si pu\xF2 copiare; l'elaborazione "
    "continua e completa i documenti.";

// Puts one form of the text on the open clipboard; the clipboard owns the memory afterwards.
bool PutOnClipboard(UINT format, const void* data, std::size_t size) {
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return false;
  void* target = ::GlobalLock(memory);
  if (target == nullptr) {
    ::GlobalFree(memory);
    return false;
  }
  std::memcpy(target, data, size);
  ::GlobalUnlock(memory);
  if (::SetClipboardData(format, memory) == nullptr) {
    ::GlobalFree(memory);
    return false;
  }
  return true;
}

struct ClipboardGuard {
  ~ClipboardGuard() { ::CloseClipboard(); }
};

// The text of a box as shown: a run without blanks longer than the box can hold (a long name
// in a notice) is broken over lines, where the box would cut it off at the screen's edge.
std::wstring BoxText(std::string_view text) {
  const std::wstring whole = WideFrom1252(text);
  std::wstring shown;
  shown.reserve(whole.size());
  std::size_t run = 0;
  for (const wchar_t c : whole) {
    const bool blank = c == L' ' || c == L'\r' || c == L'\n' || c == L'\t';
    if (!blank && run == kLongestUnbrokenRun) {
      shown += L'\n';
      run = 0;
    }
    run = blank ? 0 : run + 1;
    shown += c;
  }
  return shown;
}

using TaskDialogIndirectCall = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The task dialog of the common controls of version 6 (which the programs' manifest asks for),
// looked up once: a system without it still shows the notices, without the check box.
TaskDialogIndirectCall TaskDialogCall() {
  static const TaskDialogIndirectCall call = [] {
    const HMODULE controls = ::LoadLibraryW(L"comctl32.dll");
    if (controls == nullptr) return TaskDialogIndirectCall{nullptr};
    return reinterpret_cast<TaskDialogIndirectCall>(
        reinterpret_cast<void*>(::GetProcAddress(controls, "TaskDialogIndirect")));
  }();
  return call;
}

}  // namespace

Win32Desktop::Win32Desktop(ElaborazioneWindow& window, std::string_view programName)
    : window_(window), programName_(programName) {}

void Win32Desktop::SetMessageText(std::string_view text) {
  text_.assign(text);
  ::SetWindowTextW(window_.messageArea(), WideFrom1252(text).c_str());
  shownLength_ = text_.size();
  lastShown_ = ::GetTickCount64();
}

void Win32Desktop::AppendMessageText(std::string_view text) {
  // The edit control's own work for a change grows with the text it holds; handing it the new
  // entries a few times a second, and whenever the run pauses or ends, keeps a run of tens of
  // thousands of records as quick as in the terminal.
  text_.append(text);
  if (::GetTickCount64() - lastShown_ >= kRepaintIntervalMs) ShowPendingText();
}

void Win32Desktop::MoveCaretToEnd() {
  // With text still to be shown, the caret goes to the end when it is shown.
  if (shownLength_ == text_.size()) PlaceCaretAtEnd();
}

void Win32Desktop::ShowPendingText() {
  // The control lays out every line it is given (under Wine some tens of microseconds a line),
  // so a large text is handed over in pieces of whole lines, each shown as soon as it is in:
  // the operator sees the list grow a few times a second instead of a still window.
  while (shownLength_ < text_.size()) {
    std::size_t end = text_.size();
    if (end - shownLength_ > kLargestPiece) {
      const std::size_t lineEnd = text_.rfind('\n', shownLength_ + kLargestPiece - 1);
      end = lineEnd != std::string::npos && lineEnd >= shownLength_ ? lineEnd + 1
                                                                    : shownLength_ + kLargestPiece;
    }
    // One character of the control per byte of the text: the end of the shown text is the end
    // of the control's text.
    const WPARAM start = shownLength_;
    ::SendMessageW(window_.messageArea(), EM_SETSEL, start, static_cast<LPARAM>(start));
    const std::wstring piece =
        WideFrom1252(std::string_view(text_).substr(shownLength_, end - shownLength_));
    ::SendMessageW(window_.messageArea(), EM_REPLACESEL, FALSE,
                   reinterpret_cast<LPARAM>(piece.c_str()));
    shownLength_ = end;
    if (shownLength_ < text_.size()) BringUpToDate();
  }
  BringUpToDate();
}

void Win32Desktop::BringUpToDate() {
  PlaceCaretAtEnd();
  lastShown_ = ::GetTickCount64();
  if (!window_.shown()) return;
  ::RedrawWindow(window_.window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Looking at the queue, without taking anything from it, tells the system the program is
  // still working, so it does not mark the window as not responding during a long run.
  MSG queued;
  ::PeekMessageW(&queued, nullptr, 0, 0, PM_NOREMOVE);
}

void Win32Desktop::PlaceCaretAtEnd() {
  const WPARAM end = shownLength_;
  ::SendMessageW(window_.messageArea(), EM_SETSEL, end, static_cast<LPARAM>(end));
  ::SendMessageW(window_.messageArea(), EM_SCROLLCARET, 0, 0);
}

bool Win32Desktop::ButtonEnabled() const {
  return ::IsWindowEnabled(window_.button()) != 0;
}

void Win32Desktop::SetButtonEnabled(bool enabled) {
  // Disabled for the run, enabled when it has finished: the whole text is shown, its end in
  // view, and what the operator did during the run is dropped.
  if (enabled) ShowPendingText();
  window_.SetWorking(!enabled);
  // A disabled control that keeps the focus would leave the keyboard nowhere.
  if (!enabled && ::GetFocus() == window_.button()) ::SetFocus(window_.messageArea());
  ::EnableWindow(window_.button(), enabled ? TRUE : FALSE);
  if (enabled) window_.FocusButton();
}

void Win32Desktop::ShowMessageBox(std::string_view text, std::string_view title) {
  // The run pauses here: the message area is complete behind the box, its end in view.
  ShowPendingText();
  UINT style = MB_OK | MB_ICONERROR;
  HWND owner = nullptr;
  if (window_.shown()) {
    // The box belongs to the window: the window takes no input until it is closed.
    owner = window_.window();
  } else {
    style |= MB_TASKMODAL | MB_SETFOREGROUND;
  }
  const std::wstring wideText = BoxText(text);
  const std::wstring wideTitle = WideFrom1252(title.empty() ? programName_ : title);
  ::MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), style);
  lastShown_ = ::GetTickCount64();
}

bool Win32Desktop::ShowRecordNotice(std::string_view text) {
  const TaskDialogIndirectCall taskDialog = TaskDialogCall();
  if (taskDialog == nullptr) {
    ShowMessageBox(text, kNoticeTitle);
    return false;
  }
  ShowPendingText();
  const std::wstring wideText = BoxText(text);
  const std::wstring wideTitle = WideFrom1252(kNoticeTitle);
  const std::wstring stopText = WideFrom1252(kStopNoticesText);
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = window_.shown() ? window_.window() : nullptr;
  // Escape and the close box confirm the notice as OK does; Enter presses OK, the default.
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.dwCommonButtons = TDCBF_OK_BUTTON;
  config.pszWindowTitle = wideTitle.c_str();
  config.pszMainIcon = TD_ERROR_ICON;
  config.pszContent = wideText.c_str();
  config.pszVerificationText = stopText.c_str();
  config.nDefaultButton = IDOK;
  int button = 0;
  BOOL ticked = FALSE;
  if (FAILED(taskDialog(&config, &button, nullptr, &ticked))) {
    ShowMessageBox(text, kNoticeTitle);
    return false;
  }
  lastShown_ = ::GetTickCount64();
  return ticked != FALSE;
}

void Win32Desktop::SetClipboardText(std::string_view text) {
  // The documents never depend on the clipboard: when it cannot be had the operator is told
  // (the list can still be copied from the message area) and the run goes on.
  if (!PutTextOnClipboard(text)) {
    const std::wstring wideText = BoxText(kClipboardUnavailable);
    const std::wstring wideTitle = WideFrom1252(programName_);
    ::MessageBoxW(window_.shown() ? window_.window() : nullptr, wideText.c_str(), wideTitle.c_str(),
                  MB_OK | MB_ICONWARNING);
  }
}

bool Win32Desktop::PutTextOnClipboard(std::string_view text) {
  bool open = false;
  for (int attempt = 0; attempt < kClipboardAttempts && !open; ++attempt) {
    open = ::OpenClipboard(window_.window()) != 0;
    if (!open) ::Sleep(kClipboardWaitMs);
  }
  if (!open) return false;
  const ClipboardGuard close;
  if (!::EmptyClipboard()) return false;
  // The text as wide characters for every program of today, and its own 1252 bytes for those
  // that still ask for the single-byte form.
  const std::wstring wide = WideFrom1252(text);
  const std::string bytes(text);
  const LCID locale = kTextLocale;
  return PutOnClipboard(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) &&
         PutOnClipboard(CF_TEXT, bytes.c_str(), bytes.size() + 1) &&
         PutOnClipboard(CF_LOCALE, &locale, sizeof locale);
}

void Win32Desktop::Close() {
  window_.RequestClose();
}

}  // namespace frame::win32
