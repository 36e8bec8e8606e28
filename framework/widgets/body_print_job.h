#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

namespace qor {

// "Page %d" drawn so that its lower right corner touches that of the printable rectangle.
void PrintPageFooter(QPainter& painter, const QRect& printable, int page);

// The printing scheme of a body text: on every page the header lines, then the next body
// lines one line height apart, then the page footer.
class CBodyPrintJob {
 public:
  // headerLines: the line heights a page keeps for its header; header: the lines drawn at the
  // top of every page (blank ones included), the body starting on the line after them.
  explicit CBodyPrintJob(QStringList lines, int headerLines = 7, QStringList header = {});

  // Prints every page on the device with the font; false when painting could not begin.
  bool Print(QPagedPaintDevice* device, const QFont& font) const;

 private:
  QStringList lines_;
  int headerLines_;
  QStringList header_;
};

}  // namespace qor
