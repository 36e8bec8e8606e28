#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace qor {

// "Page %d" drawn so that its lower right corner touches that of the printable rectangle.
void PrintPageFooter(QPainter& painter, const QRect& printable, int page);

// The printing scheme of a body text: on every page the header, then the next body lines one
// line height apart, then the page footer.
class CBodyPrintJob {
 public:
  // Draws a page's header from the top of the printable rectangle; returns the y at which
  // the body starts.
  using HeaderPainter =
      std::function<int(QPainter& painter, const QRect& printable, int lineHeight, int page)>;

  // headerLines: the line heights a page keeps for its header.
  explicit CBodyPrintJob(QStringList lines, int headerLines = 7);

  // Prints every page on the device with the font; false when painting could not begin.
  bool Print(QPagedPaintDevice* device, const QFont& font, const HeaderPainter& header = {}) const;

 private:
  QStringList lines_;
  int headerLines_;
};

}  // namespace qor
