#include "wide_text.h"

#include <windows.h>

namespace frame::win32 {

std::wstring WideFrom1252(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  if (!text.empty()) {
    // A single-byte code page: exactly one unit per byte; the five bytes 1252 leaves undefined
    // become the control characters of the same number, as in the terminal's decoding.
    ::MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          static_cast<int>(wide.size()));
  }
  for (wchar_t& c : wide) {
    if (c == L'\0') c = L' ';
  }
  return wide;
}

}  // namespace frame::win32
