// The icon of each converter: a coloured tile with one letter, so that an operator with the
// four programs side by side (task bar, file manager) tells them apart. Painted in code, sharp
// at every size the desktop asks for. The Windows icons carry the same letters and colours.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace frame::qt {

struct IconMark {
  QChar letter;
  QColor colour;
};

// The letter and colour of a program, by its name; a neutral grey tile with the name's first
// letter for any other program.
IconMark IconMarkOf(std::string_view programName);

// The icon painted at one size (pixels, square).
QPixmap ConverterIconPixmap(std::string_view programName, int size);

// The icon with the sizes a title bar, a task bar and a file manager use.
QIcon ConverterIcon(std::string_view programName);

}  // namespace frame::qt
