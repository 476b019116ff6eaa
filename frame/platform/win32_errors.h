// Windows system error codes (GetLastError) in the terms the frame reports file failures in:
// the errno number whose Italian reason describes the same trouble.
#pragma once

#include <cstdint>

namespace frame::win32 {

// The errno number for a Windows error code. Codes without a closer match are reported as a
// disk or network read/write error (EIO), the usual cause of the rarer codes on files.
int ErrnoFromWindowsError(std::uint32_t windowsError);

}  // namespace frame::win32
