/*
 * Prints text lines page by page. Print derives the lines per page from the device height, the
 * line spacing and headerLines_, then draws each page's header, its slice of lines and its footer.
 * The header callback chooses where the body starts, so it should stay within the headerLines_
 * line heights that the page count is based on.
 */
#include "framework/widgets/body_print_job.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include "framework/print_layout.h"

namespace qor {

namespace {

// A line is read from the body control into a buffer of this many characters.
constexpr int kMaxLineLength = 4095;

}  // namespace

void PrintPageFooter(QPainter& painter, const QRect& printable, int page) {
  painter.drawText(printable, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Page %1").arg(page));
}

CBodyPrintJob::CBodyPrintJob(QStringList lines, int headerLines)
    : lines_(std::move(lines)), headerLines_(headerLines) {}

bool CBodyPrintJob::Print(QPagedPaintDevice* device, const QFont& font,
                          const HeaderPainter& header) const {
  QPainter painter;
  if (!painter.begin(device)) return false;
  painter.setFont(font);
  // Measured for the device, whose resolution usually differs from the screen's.
  const int lineHeight = QFontMetrics(painter.font(), device).lineSpacing();
  const QRect printable(0, 0, device->width(), device->height());
  // The printable bottom is the device height: QRect::bottom() stops one pixel short of it.
  const int perPage = qor::PrintLinesPerPage(device->height(), lineHeight, headerLines_);
  const int pages = qor::PrintPageCount(static_cast<int>(lines_.size()), perPage);
  for (int page = 1; page <= pages; ++page) {
    // begin() already provides the first page; a call before page 1 would put out a blank one.
    if (page > 1) device->newPage();
    int y = header ? header(painter, printable, lineHeight, page) : 0;
    // With 50 lines per page, page 3 starts at index 100 and ends at 149 or at the last line.
    const qsizetype first = static_cast<qsizetype>(page - 1) * perPage;
    for (qsizetype i = first; i < lines_.size() && i < first + perPage; ++i) {
      // No wrap flag is given, so a line wider than the page is not continued on the next one.
      painter.drawText(QRect(0, y, printable.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop,
                       lines_[i].left(kMaxLineLength));
      y += lineHeight;
    }
    PrintPageFooter(painter, printable, page);
  }
  return painter.end();
}

}  // namespace qor
