/*
 * Prepares a Windows run: the executable's directory, standard output and error on a console
 * switched to UTF-8 for the run, the arguments as UTF-8 text, and whether standard input is a
 * console.
 */
#include "win32_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>  // after windows.h, whose definitions it uses

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace frame::win32 {
namespace {

bool HasStandardHandle(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool IsConsole(DWORD which) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console, so output redirected to a file or pipe counts as no
  // console.
  return HasStandardHandle(which) && ::GetConsoleMode(::GetStdHandle(which), &mode);
}

// The console's code page is shared with the command prompt that started the program: it is
// given back when the program ends.
UINT previousOutputCodePage = 0;

void RestoreOutputCodePage() {
  if (previousOutputCodePage != 0) ::SetConsoleOutputCP(previousOutputCodePage);
}

}  // namespace

std::filesystem::path ModuleDirectory() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // A length equal to the buffer means the name was cut short, so the buffer doubles and the
    // call repeats; 0 gives an empty path.
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

void PrepareConsole() {
  // With neither output handle present, both streams are reopened on the console of the process
  // that started the program, when there is one.
  if (!HasStandardHandle(STD_OUTPUT_HANDLE) && !HasStandardHandle(STD_ERROR_HANDLE) &&
      ::AttachConsole(ATTACH_PARENT_PROCESS)) {
    (void)std::freopen("CONOUT$", "w", stdout);
    (void)std::freopen("CONOUT$", "w", stderr);
  }
  (void)_setmode(_fileno(stdout), _O_BINARY);
  (void)_setmode(_fileno(stderr), _O_BINARY);
  // previousOutputCodePage stays 0 unless the switch to UTF-8 happened, so nothing is restored for
  // a page left unchanged.
  if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
    previousOutputCodePage = ::GetConsoleOutputCP();
    if (previousOutputCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
      std::atexit(RestoreOutputCodePage);
    } else {
      previousOutputCodePage = 0;
    }
  }
}

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  // Index 0 is the program itself; the first conversion only measures, and an empty argument
  // measures 0, which skips the second.
  for (int i = 1; i < count; ++i) {
    const int length = static_cast<int>(std::wcslen(wide[i]));
    std::string utf8(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide[i], length,
                                                                    nullptr, 0, nullptr, nullptr)),
                     '\0');
    if (!utf8.empty()) {
      ::WideCharToMultiByte(CP_UTF8, 0, wide[i], length, utf8.data(), static_cast<int>(utf8.size()),
                            nullptr, nullptr);
    }
    arguments.push_back(std::move(utf8));
  }
  ::LocalFree(wide);
  return arguments;
}

bool StandardInputIsConsole() {
  return IsConsole(STD_INPUT_HANDLE);
}

}  // namespace frame::win32
