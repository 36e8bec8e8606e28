#pragma once

#include <QStringList>

class QFont;
class QPaintDevice;
class QPainter;

namespace qor {

// The lines of a printout: one height and one baseline for every line, measured over the
// texts the printout draws with each font that draws them. A Japanese glyph may come from a
// fallback font that stands higher and lower than the chosen font, so the chosen font's own
// metrics alone would cut it off and set it lower than the digits beside it.
class CPrintLineMetrics {
 public:
  CPrintLineMetrics(const QFont& font, QPaintDevice* device, const QStringList& texts);

  // The distance between two lines: the texts' height plus the font's external leading.
  int Height() const { return height_; }
  // Draws the text on the line whose top is at top, unclipped, on the common baseline.
  void Draw(QPainter& painter, int x, int top, const QString& text) const;

 private:
  int ascent_ = 0;
  int height_ = 0;
};

}  // namespace qor
