// The icon of the four converters: a sheet of records turned into a submission, painted in
// code so it stays sharp at every size the desktop asks for.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace frame::qt {

// The icon painted at one size (pixels, square).
QPixmap ConverterIconPixmap(int size);

// The icon with the sizes a title bar, a task bar and a file manager use.
QIcon ConverterIcon();

}  // namespace frame::qt
