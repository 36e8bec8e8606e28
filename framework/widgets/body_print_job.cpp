/*
 * Paints text lines onto a paged device, with the same header on top of every page and a page
 * number at the bottom. The constructor shortens the body lines once; Print only reads them, so a
 * job can be printed again. Line height and page count are fixed before the first line is drawn.
 */
#include "framework/widgets/body_print_job.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "framework/print_layout.h"
#include "framework/widgets/print_line_metrics.h"

namespace qor {

namespace {

// A line is read from the body control into a buffer of this many characters.
constexpr int kMaxLineLength = 4095;

}  // namespace

void PrintPageFooter(QPainter& painter, const QRect& printable, int page) {
  painter.drawText(printable, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Page %1").arg(page));
}

CBodyPrintJob::CBodyPrintJob(QStringList lines, int headerLines, QStringList header)
    : lines_(std::move(lines)), headerLines_(headerLines), header_(std::move(header)) {
  for (QString& line : lines_) line.truncate(kMaxLineLength);
}

bool CBodyPrintJob::Print(QPagedPaintDevice* device, const QFont& font) const {
  QPainter painter;
  if (!painter.begin(device)) return false;
  painter.setFont(font);
  // Header and body share one line height, so the page count and the drawing positions agree.
  const CPrintLineMetrics line(painter.font(), device, header_ + lines_);
  const int lineHeight = line.Height();
  const QRect printable(0, 0, device->width(), device->height());
  // The printable bottom is the device height: QRect::bottom() stops one pixel short of it.
  const int perPage = qor::PrintLinesPerPage(device->height(), lineHeight, headerLines_);
  const int pages = qor::PrintPageCount(static_cast<int>(lines_.size()), perPage);
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) device->newPage();
    int y = 0;
    for (const QString& text : header_) {
      line.Draw(painter, 0, y, text);
      y += lineHeight;
    }
    // Index of the page's first body line: with 50 lines per page, page 3 starts at index 100. The
    // last page stops at the end of the list.
    const qsizetype first = static_cast<qsizetype>(page - 1) * perPage;
    for (qsizetype i = first; i < lines_.size() && i < first + perPage; ++i) {
      line.Draw(painter, 0, y, lines_[i]);
      y += lineHeight;
    }
    PrintPageFooter(painter, printable, page);
  }
  return painter.end();
}

}  // namespace qor
