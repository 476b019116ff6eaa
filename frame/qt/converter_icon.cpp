#include "converter_icon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace frame::qt {

QPixmap ConverterIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Everything is drawn on a 64 x 64 grid and scaled.
  painter.scale(size / 64.0, size / 64.0);

  // The tile.
  QPainterPath tile;
  tile.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  painter.fillPath(tile, QColor(0x1F, 0x5F, 0x99));

  // The sheet with its folded corner.
  QPainterPath sheet;
  sheet.moveTo(15, 10);
  sheet.lineTo(38, 10);
  sheet.lineTo(49, 21);
  sheet.lineTo(49, 54);
  sheet.lineTo(15, 54);
  sheet.closeSubpath();
  painter.fillPath(sheet, Qt::white);
  painter.setBrush(QColor(0xC9, 0xD8, 0xE8));
  painter.setPen(Qt::NoPen);
  painter.drawPolygon(QPolygonF({QPointF(38, 10), QPointF(38, 21), QPointF(49, 21)}));

  // The records on it.
  painter.setBrush(QColor(0x8A, 0xA4, 0xBF));
  for (int row = 0; row < 3; ++row)
    painter.drawRoundedRect(QRectF(20, 26 + row * 7, 24, 3), 1.5, 1.5);

  // The seal of a checked, finished document.
  painter.setBrush(QColor(0x2E, 0x9E, 0x5B));
  painter.setPen(QPen(Qt::white, 2.5));
  painter.drawEllipse(QPointF(45, 47), 11, 11);
  QPen tick(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(tick);
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(QPolygonF({QPointF(40, 47.5), QPointF(43.5, 51), QPointF(50.5, 43.5)}));
  return pixmap;
}

QIcon ConverterIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(ConverterIconPixmap(size));
  return icon;
}

}  // namespace frame::qt
