/*
 * Prints a table over as many pages as its rows need. Print first measures the texts and fixes the
 * column positions, then draws title, headings, rule, rows and footer page by page. Column
 * positions are computed once from all rows, so columns line up across pages.
 */
#include "framework/widgets/list_print_job.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "framework/print_layout.h"
#include "framework/widgets/body_print_job.h"
#include "framework/widgets/print_line_metrics.h"

namespace qor {
namespace {

constexpr int kHeaderLines = 6;
constexpr int kColumnGap = 30;

}  // namespace

CListPrintJob::CListPrintJob(QString title, QStringList headings, std::vector<QStringList> rows)
    : title_(std::move(title)), headings_(std::move(headings)), rows_(std::move(rows)) {}

int CListPrintJob::PageCount(int printableBottom, int lineHeight) const {
  return PrintPageCount(static_cast<int>(rows_.size()),
                        PrintLinesPerPage(printableBottom, lineHeight, kHeaderLines));
}

bool CListPrintJob::Print(QPagedPaintDevice* device, const QFont& font) const {
  QPainter painter;
  if (!painter.begin(device)) return false;
  // The font is rebuilt for the device, so that its size follows the device's resolution and not
  // the screen's.
  painter.setFont(QFont(font, device));
  const QFontMetrics metrics(painter.font(), device);
  QStringList texts = headings_;
  texts << title_;
  for (const QStringList& row : rows_) texts << row;
  const CPrintLineMetrics line(painter.font(), device, texts);
  const int lineHeight = line.Height();
  // The columns' widest texts over every row, measured once for the job.
  std::vector<int> x(static_cast<size_t>(headings_.size()), 0);
  // Column 0 starts at 0. With widest cells of 100 and 50, columns 1 and 2 start at 130 and 210. A
  // row too short to have the cell is passed over.
  for (qsizetype c = 1; c < headings_.size(); ++c) {
    int widest = 0;
    for (const QStringList& row : rows_) {
      if (c - 1 < row.size()) widest = std::max(widest, metrics.horizontalAdvance(row[c - 1]));
    }
    x[static_cast<size_t>(c)] = x[static_cast<size_t>(c - 1)] + widest + kColumnGap;
  }
  const QRect printable(0, 0, device->width(), device->height());
  const int perPage = PrintLinesPerPage(printable.bottom(), lineHeight, kHeaderLines);
  // PageCount gets the same bottom and line height as perPage above; different values would make
  // the number of pages disagree with the rows put on each.
  const int pages = PageCount(printable.bottom(), lineHeight);
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) device->newPage();
    int y = 0;
    line.Draw(painter, 0, y, title_);
    y += 2 * lineHeight;
    for (qsizetype c = 0; c < headings_.size(); ++c) line.Draw(painter, x[static_cast<size_t>(c)], y, headings_[c]);
    // With a line height of 20, the headings stand at 40, the rule at 70 and the first row at 80.
    const int rule = y + lineHeight * 3 / 2;
    painter.drawLine(0, rule, printable.right(), rule);
    y += 2 * lineHeight;
    const size_t first = static_cast<size_t>(page - 1) * static_cast<size_t>(perPage);
    for (size_t r = first; r < rows_.size() && r < first + static_cast<size_t>(perPage); ++r) {
      // Bounded by both counts: x has one entry per heading, so surplus cells are not drawn, and a
      // short row leaves its last columns blank.
      for (qsizetype c = 0; c < rows_[r].size() && c < headings_.size(); ++c) {
        line.Draw(painter, x[static_cast<size_t>(c)], y, rows_[r][c]);
      }
      y += lineHeight;
    }
    PrintPageFooter(painter, printable, page);
  }
  return painter.end();
}

}  // namespace qor
