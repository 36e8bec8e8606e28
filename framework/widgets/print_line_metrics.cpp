/*
 * Lays out every text once to find the tallest ascent and deepest descent, then draws each line
 * from that shared baseline. The texts to be drawn must therefore be known at construction.
 */
#include "framework/widgets/print_line_metrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qor {

CPrintLineMetrics::CPrintLineMetrics(const QFont& font, QPaintDevice* device,
                                     const QStringList& texts) {
  const QFontMetrics metrics(font, device);
  const QFontMetricsF exact(font, device);
  int ascent = metrics.ascent();
  int descent = metrics.descent();
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  for (const QString& text : texts) {
    if (text.isEmpty()) continue;
    // A laid-out line takes the ascent and descent of every font its glyphs come from.
    QTextLayout layout(text, font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
      line.setLineWidth(exact.horizontalAdvance(text) + 1);
      // Rounded up only when a fallback font stands higher than the chosen one. With an own ascent
      // of 10.4, held as 10, a line of 10.4 changes nothing, while one of 12.3 raises it to 13.
      if (line.ascent() > exact.ascent()) {
        ascent = std::max(ascent, static_cast<int>(std::ceil(line.ascent())));
      }
      if (line.descent() > exact.descent()) {
        descent = std::max(descent, static_cast<int>(std::ceil(line.descent())));
      }
    }
    layout.endLayout();
  }
  ascent_ = ascent;
  // A negative leading counts as 0, so lines never move closer than their glyphs need.
  height_ = ascent + descent + std::max(0, metrics.leading());
}

void CPrintLineMetrics::Draw(QPainter& painter, int x, int top, const QString& text) const {
  painter.drawText(QPoint(x, top + ascent_), text);
}

}  // namespace qor
