// The toolkit's own texts (the message area's context menu, the buttons of its boxes) in
// Italian, whatever the language of the machine: the operator reads Italian only.
#pragma once

namespace frame::qt {

// Loads the toolkit's Italian translations from where the system keeps them and installs them
// in the running application; false when they are not installed on this machine (the
// texts then stay in the toolkit's own language).
bool InstallItalianTexts();

}  // namespace frame::qt
