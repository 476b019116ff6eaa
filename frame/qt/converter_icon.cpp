/*
 * Paints each converter's icon in code. IconMarkOf looks the program name up in a fixed table of
 * four names to get a letter and a colour, with a grey fallback. ConverterIconPixmap paints that
 * mark as a rounded tile with a white bold letter at one size. ConverterIcon collects seven sizes,
 * from 16 to 256 pixels, into one QIcon.
 */
#include "converter_icon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace frame::qt {

IconMark IconMarkOf(std::string_view programName) {
  struct Entry {
    std::string_view name;
    char letter;
    QRgb colour;
  };
  static constexpr Entry kMarks[] = {
      {"registry_export", 'A', 0x1E5AA8},  // Anagrafe
      {"exam_results", 'E', 0x2E7D32},     // Esami
      {"section_survey", 'S', 0xC75B12},   // Sezioni
      {"graduate_survey", 'D', 0x6A1B9A},  // Diplomati
  };
  for (const Entry& entry : kMarks) {
    if (entry.name == programName) return {QChar(entry.letter), QColor(entry.colour)};
  }
  // An unknown name gets its first character in upper case, so "backup" shows 'B'; an empty name
  // shows '?', both on grey.
  const QChar first = programName.empty() ? QChar('?') : QChar(programName.front()).toUpper();
  return {first, QColor(0x546E7A)};
}

QPixmap ConverterIconPixmap(std::string_view programName, int size) {
  const IconMark mark = IconMarkOf(programName);
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Everything is drawn on a 64 x 64 grid and scaled.
  painter.scale(size / 64.0, size / 64.0);

  // The tile leaves a 2-unit margin on the 64 grid; at size 16 the scale is 0.25, so the tile is
  // 15 pixels wide with 3-pixel corners.
  QPainterPath tile;
  tile.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  painter.fillPath(tile, mark.colour);

  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  // 44 of the 64 grid units, so the letter scales with the tile like everything else.
  font.setPixelSize(44);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(2, 2, 60, 60), Qt::AlignCenter, QString(mark.letter));
  return pixmap;
}

QIcon ConverterIcon(std::string_view programName) {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addPixmap(ConverterIconPixmap(programName, size));
  }
  return icon;
}

}  // namespace frame::qt
