// Windows-1252 bytes, as they cross the desktop seam, turned into the UTF-16 text of the
// system's wide-character calls.
#pragma once

#include <string>
#include <string_view>

namespace frame::win32 {

// One UTF-16 unit per byte: every 1252 character lies in the basic plane, so positions in the
// text and in its display are the same. A NUL byte, which would end the text for the system,
// is shown as a blank.
std::wstring WideFrom1252(std::string_view text);

}  // namespace frame::win32
