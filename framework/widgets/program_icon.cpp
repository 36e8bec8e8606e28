/*
 * Paints the icon in code at the requested size, on a transparent ground.
 */
#include "framework/widgets/program_icon.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace qor {

QImage ProgramIconImage(int size, bool mailMark) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 32-unit grid, the size of the tray's icon.
  painter.scale(size / 32.0, size / 32.0);
  painter.setBrush(QColor(0x1F, 0x5F, 0xA8));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(2, 2, 28, 28, 6, 6);
  // The square was filled without a pen, but drawText draws with the pen, so one is set again.
  painter.setPen(Qt::white);
  painter.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("M"));
  if (mailMark) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    // Covers 18 to 32 across and 0 to 14 down, the top right corner; drawn last, it lies over the
    // square.
    painter.drawEllipse(18, 0, 14, 14);
  }
  return image;
}

}  // namespace qor
