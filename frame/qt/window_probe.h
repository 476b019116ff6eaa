// Whether a window can be opened here at all. The toolkit ends the process when its display
// cannot be reached; the programs must then run in the terminal instead.
#pragma once

namespace frame::qt {

// Opens the window system once in a short-lived child process, the same way the program is
// about to, and tells whether that worked. True where the platform always has a desktop.
bool WindowSystemReachable();

}  // namespace frame::qt
