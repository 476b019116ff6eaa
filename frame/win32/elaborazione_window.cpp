#include "elaborazione_window.h"

#include "resource_ids.h"
#include "wide_text.h"

namespace frame::win32 {
namespace {

constexpr wchar_t kClassName[] = L"ConvertitoreElaborazione";
constexpr int kMessageAreaId = 100;
// Posted by an activation; handled once the system has finished activating the window.
constexpr UINT kActivatedMessage = WM_APP + 1;

// A fixed single border with a caption and the system menu: the user can neither resize the
// window nor minimise or maximise it.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// A key or click that comes this soon after the run was meant for the last notice, or made
// while the run still worked: the operator has not seen the finished message area yet.
constexpr ULONGLONG kInputGuardMs = 400;

// The message area's own menu, in Italian whatever the language of the system.
enum MessageAreaCommand : UINT_PTR {
  kCopyCommand = 1,
  kSelectAllCommand = 2,
  kSaveWholeCommand = 3,
  kSaveProblemsCommand = 4,
};

HINSTANCE ProgramInstance() {
  return ::GetModuleHandleW(nullptr);
}

int ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

HICON ProgramIcon(int metricX, int metricY) {
  return static_cast<HICON>(::LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(kConverterIconId),
                                         IMAGE_ICON, ::GetSystemMetrics(metricX),
                                         ::GetSystemMetrics(metricY), LR_DEFAULTCOLOR));
}

bool RegisterWindowClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  if (::GetClassInfoExW(ProgramInstance(), kClassName, &windowClass)) return true;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ProgramInstance();
  windowClass.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
  windowClass.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
  windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  return ::RegisterClassExW(&windowClass) != 0;
}

// The right-click menu of the message area (also Shift+F10 and the menu key): "Copia" for the
// selected text and "Seleziona tutto", in place of the system's menu, whose texts follow the
// language of the system and offer editing the area does not allow; then the two lists to
// save, greyed until the run is complete.
void ShowMessageAreaMenu(HWND area, LPARAM position, const ElaborazioneWindow* owner) {
  POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (position == -1) {  // from the keyboard: at the top left corner of the area
    at = POINT{0, 0};
    ::ClientToScreen(area, &at);
  }
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(area, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const HMENU menu = ::CreatePopupMenu();
  if (menu == nullptr) return;
  ::AppendMenuW(menu, MF_STRING | (start == end ? MF_GRAYED : 0), kCopyCommand, L"&Copia");
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING | (::GetWindowTextLengthW(area) == 0 ? MF_GRAYED : 0),
                kSelectAllCommand, L"Seleziona &tutto");
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  const bool ready = owner != nullptr && owner->listsReady && owner->listsReady();
  const std::wstring saveWhole = WideFrom1252(ListMenuText(ListKind::kWhole));
  const std::wstring saveProblems = WideFrom1252(ListMenuText(ListKind::kProblems));
  ::AppendMenuW(menu, MF_STRING | (ready ? 0 : MF_GRAYED), kSaveWholeCommand, saveWhole.c_str());
  ::AppendMenuW(menu, MF_STRING | (ready ? 0 : MF_GRAYED), kSaveProblemsCommand,
                saveProblems.c_str());
  ::SetFocus(area);
  const UINT_PTR chosen = static_cast<UINT_PTR>(::TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, area, nullptr));
  ::DestroyMenu(menu);
  if (chosen == kCopyCommand) ::SendMessageW(area, WM_COPY, 0, 0);
  if (chosen == kSelectAllCommand) ::SendMessageW(area, EM_SETSEL, 0, -1);
  if (owner != nullptr && owner->onSaveList) {
    if (chosen == kSaveWholeCommand) owner->onSaveList(ListKind::kWhole);
    if (chosen == kSaveProblemsCommand) owner->onSaveList(ListKind::kProblems);
  }
}

// The message area's procedure in front of the edit control's own, kept in its user data.
LRESULT CALLBACK MessageAreaProcedure(HWND area, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto editProcedure = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(area, GWLP_USERDATA));
  if (message == WM_CONTEXTMENU) {
    // The window keeps itself in its user data.
    const auto* owner = reinterpret_cast<const ElaborazioneWindow*>(
        ::GetWindowLongPtrW(::GetParent(area), GWLP_USERDATA));
    ShowMessageAreaMenu(area, lParam, owner);
    return 0;
  }
  return ::CallWindowProcW(editProcedure, area, message, wParam, lParam);
}

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

}  // namespace

ElaborazioneWindow::ElaborazioneWindow(const ProgramDescription& program) : dpi_(ScreenDpi()) {
  if (!RegisterWindowClass(&ElaborazioneWindow::Procedure)) return;
  RECT frame{0, 0, ::MulDiv(program.clientWidth, dpi_, USER_DEFAULT_SCREEN_DPI),
             ::MulDiv(kClientHeight, dpi_, USER_DEFAULT_SCREEN_DPI)};
  ::AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
  const std::wstring caption = WideFrom1252(program.caption);
  ::CreateWindowExW(kWindowExStyle, kClassName, caption.c_str(), kWindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                    nullptr, ProgramInstance(), this);
  if (window_ == nullptr) return;
  CreateControls(program);
  if (messageArea_ == nullptr || button_ == nullptr) {
    ::DestroyWindow(window_);
    window_ = nullptr;
  }
}

ElaborazioneWindow::~ElaborazioneWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
  if (font_ != nullptr) ::DeleteObject(font_);
}

void ElaborazioneWindow::CreateControls(const ProgramDescription& program) {
  const auto scaled = [this](int pixels) {
    return ::MulDiv(pixels, dpi_, USER_DEFAULT_SCREEN_DPI);
  };
  // No horizontal scroll bar and no automatic horizontal scrolling: long lines wrap.
  messageArea_ =
      ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
                            ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL,
                        scaled(kMessageLeft), scaled(kMessageTop), scaled(program.messageWidth),
                        scaled(kMessageHeight), window_, reinterpret_cast<HMENU>(kMessageAreaId),
                        ProgramInstance(), nullptr);
  button_ = ::CreateWindowExW(
      0, L"BUTTON", L"Continua", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      scaled(program.buttonLeft), scaled(kButtonTop), scaled(kButtonWidth), scaled(kButtonHeight),
      window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), ProgramInstance(), nullptr);
  if (messageArea_ == nullptr || button_ == nullptr) return;
  // The text of a run has no limit of its own (the control's default stops at 30,000).
  ::SendMessageW(messageArea_, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
  ::SetWindowLongPtrW(messageArea_, GWLP_USERDATA, ::GetWindowLongPtrW(messageArea_, GWLP_WNDPROC));
  ::SetWindowLongPtrW(messageArea_, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&MessageAreaProcedure));

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font_ = ::CreateFontIndirectW(&metrics.lfMessageFont);
  }
  const WPARAM font =
      reinterpret_cast<WPARAM>(font_ != nullptr ? font_ : ::GetStockObject(DEFAULT_GUI_FONT));
  ::SendMessageW(messageArea_, WM_SETFONT, font, FALSE);
  ::SendMessageW(button_, WM_SETFONT, font, FALSE);
}

void ElaborazioneWindow::ShowCentred() {
  RECT work{};
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    work = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }
  RECT frame{};
  ::GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  ::SetWindowPos(window_, nullptr, left > work.left ? left : work.left,
                 top > work.top ? top : work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(window_, SW_SHOW);
  ::UpdateWindow(window_);
  ::SetForegroundWindow(window_);
}

void ElaborazioneWindow::SetWorking(bool working) {
  if (window_ == nullptr) return;
  if (!working) {
    // Taking the input from the queue also makes the system deliver what is still on its way
    // (under Wine, the X events); the close box is still greyed, so a close request made
    // during the run is refused as it arrives.
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    }
    while (::PeekMessageW(&message, window_, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {
    }
    while (::PeekMessageW(&message, window_, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    }
    inputGuardEnd_ = ::GetTickCount64() + kInputGuardMs;
  }
  const HMENU menu = ::GetSystemMenu(window_, FALSE);
  if (menu != nullptr) {
    ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (working ? MF_GRAYED : MF_ENABLED));
  }
}

void ElaborazioneWindow::FocusButton() {
  if (window_ == nullptr || ::GetForegroundWindow() != window_) return;
  ::SetFocus(button_);
  // The system hides focus marks until the keyboard is used; "Continua" shows its mark now,
  // so the operator sees that Enter or Space will press it.
  ::SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

bool ElaborazioneWindow::TakesInput(const MSG& message) const {
  if (!IsInput(message.message)) return true;
  if (::GetTickCount64() < inputGuardEnd_) return false;
  // Bit 30: the key was already down. "Continua" takes a fresh press, not a key held through
  // the notices.
  const bool repeat = (message.lParam & (LPARAM{1} << 30)) != 0;
  return !(message.message == WM_KEYDOWN && repeat &&
           (message.wParam == VK_RETURN || message.wParam == VK_SPACE));
}

void ElaborazioneWindow::RequestClose() {
  if (window_ != nullptr) ::PostMessageW(window_, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK ElaborazioneWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<ElaborazioneWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ElaborazioneWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT ElaborazioneWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) break;
      if (::IsWindowEnabled(button_)) {
        ::SetFocus(button_);
        ::SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
      } else {
        ::SetFocus(messageArea_);
      }
      if (!activationPending_) {
        activationPending_ = true;
        ::PostMessageW(window_, kActivatedMessage, 0, 0);
      }
      return 0;
    case kActivatedMessage:
      activationPending_ = false;
      if (onActivated) onActivated();
      return 0;
    case WM_COMMAND:
      // The button's own click, or Enter sent to the default button.
      if (LOWORD(wParam) == IDOK && ::IsWindowEnabled(button_) && onContinue) onContinue();
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
      // A read-only edit control asks for the dialog colour; the message area keeps the
      // white of a page, which reads better over a long run.
      if (reinterpret_cast<HWND>(lParam) == messageArea_) {
        const HDC context = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(context, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(context, ::GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_CLOSE:
      if (!mayClose || mayClose()) ::DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      const HWND window = window_;
      window_ = nullptr;
      messageArea_ = nullptr;
      button_ = nullptr;
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return ::DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace frame::win32
