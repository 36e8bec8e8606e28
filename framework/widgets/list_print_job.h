#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;

namespace qor {

// The printout of a list window: on every page the title line with the time of printing, the
// column headings over a rule, then the next rows, each column at the previous one's x plus
// the widest text of the previous column plus 30, and the page footer. A page holds at least
// one row, so that a small page still moves the printout on.
class CListPrintJob {
 public:
  // title: the first line ("ＭＯＲＵＫＡ　受信簿　：　" + "%Y/%m/%d %H:%M"); rows: the texts of
  // each row, one per heading.
  CListPrintJob(QString title, QStringList headings, std::vector<QStringList> rows);

  // Prints every page on the device; false when painting could not begin.
  bool Print(QPagedPaintDevice* device, const QFont& font) const;
  // The pages the device's page takes at that line height.
  int PageCount(int printableBottom, int lineHeight) const;

 private:
  QString title_;
  QStringList headings_;
  std::vector<QStringList> rows_;
};

}  // namespace qor
