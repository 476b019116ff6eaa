// A tool of the Windows window check, run under Wine beside a program: tells what the operator
// would find of the program's windows, so that the check waits on their state instead of
// guessing it from pixels. Given the title of a window (the program's caption, "ATTENZIONE!" or
// the name of the program for an error box), prints one line key=value each:
//   found             1 when a visible top-level window has that title, else 0 (and nothing more)
//   active            1 when it is the window Windows gives the keyboard to (the foreground)
//   foreground        the title of the foreground window, whichever it is
//   focus             class and text of the control with the keyboard in the window's thread
//   continue_enabled  1 or 0: whether "Continua" can be pressed (when the window has it)
//   continue_center   x,y of the centre of "Continua" on the screen, as Windows places it
//   window_rect       left,top,right,bottom of the window with its frame, as Windows places it
//   work_area         left,top,right,bottom of the screen without the task bar
//   text_length       characters in the message area (when the window has one)
// Exits 0 when the window was found, 1 when not, 2 on a wrong command line.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

std::wstring TextOf(HWND window) {
  if (window == nullptr) return {};
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  if (window != nullptr) ::GetClassNameW(window, name, 128);
  return name;
}

struct Search {
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  if (::IsWindowVisible(window) && TextOf(window) == search->title) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct Controls {
  HWND continue_button = nullptr;
  HWND message_area = nullptr;
};

BOOL CALLBACK FindControls(HWND child, LPARAM parameter) {
  auto* controls = reinterpret_cast<Controls*>(parameter);
  const std::wstring name = ClassOf(child);
  if (::lstrcmpiW(name.c_str(), L"Button") == 0 && TextOf(child) == L"Continua") {
    controls->continue_button = child;
  } else if (::lstrcmpiW(name.c_str(), L"Edit") == 0 && controls->message_area == nullptr) {
    controls->message_area = child;
  }
  return TRUE;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr || count != 2) {
    std::fprintf(stderr, "uso: win32_window_state_check TITOLO\n");
    return 2;
  }
  Search search{arguments[1], nullptr};
  ::EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) {
    std::printf("found=0\n");
    return 1;
  }
  const HWND window = search.found;
  const HWND foreground = ::GetForegroundWindow();
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &thread);
  std::printf("found=1\nactive=%d\nforeground=%s\nfocus=%s:%s\n", foreground == window ? 1 : 0,
              Utf8(TextOf(foreground)).c_str(), Utf8(ClassOf(thread.hwndFocus)).c_str(),
              Utf8(TextOf(thread.hwndFocus)).c_str());
  RECT outer{};
  ::GetWindowRect(window, &outer);
  RECT area{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  std::printf("window_rect=%ld,%ld,%ld,%ld\nwork_area=%ld,%ld,%ld,%ld\n", outer.left, outer.top,
              outer.right, outer.bottom, area.left, area.top, area.right, area.bottom);
  Controls controls;
  ::EnumChildWindows(window, FindControls, reinterpret_cast<LPARAM>(&controls));
  if (controls.continue_button != nullptr) {
    RECT box{};
    ::GetWindowRect(controls.continue_button, &box);
    std::printf("continue_enabled=%d\ncontinue_center=%ld,%ld\n",
                ::IsWindowEnabled(controls.continue_button) ? 1 : 0, (box.left + box.right) / 2,
                (box.top + box.bottom) / 2);
  }
  if (controls.message_area != nullptr) {
    // The text of a control of another process is asked of the control itself.
    DWORD_PTR length = 0;
    ::SendMessageTimeoutW(controls.message_area, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000,
                          &length);
    std::printf("text_length=%lu\n", static_cast<unsigned long>(length));
  }
  ::LocalFree(arguments);
  return 0;
}
