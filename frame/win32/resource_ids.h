// Identifiers shared by the resource script and the code that loads the resources.
#pragma once

// The program's icon: the lowest identifier, so the desktop shows it for the .exe as well.
#define CONVERTER_ICON_ID 1

#ifndef RC_INVOKED
namespace frame::win32 {
inline constexpr int kConverterIconId = CONVERTER_ICON_ID;
}  // namespace frame::win32
#endif
