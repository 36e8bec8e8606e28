/*
 * Prints a body of numbered lines to a temporary PDF through CBodyPrintJob, turns that PDF into
 * positioned words with pdftotext, and checks where the words landed. The job runs first and its
 * writer is gone before ReadPdfWords reads the file. Both sides count in points, because the
 * writer runs at 72 dpi, so layout values computed for printing can be compared directly with the
 * boxes read back.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <map>

#include "framework/print_layout.h"
#include "framework/widgets/body_print_job.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

// Coordinates count from the top left corner of the page, so yMax is the lower edge of the word.
struct Word {
  QString text;
  double xMin, yMin, xMax, yMax;
};

struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;
};

// The words of a PDF with their boxes, as pdftotext -bbox gives them (in points).
std::vector<Page> ReadPdfWords(const std::string& pdf, const std::string& html) {
  std::string command = "pdftotext -bbox '" + pdf + "' '" + html + "' 2>/dev/null";
  // A failing pdftotext gives an empty list, which the test then reports as a wrong page count.
  if (std::system(command.c_str()) != 0) return {};
  const QString text = QString::fromStdString(qor::test::ReadBytes(html));
  std::vector<Page> pages;
  // One pattern matches either tag, so pages and words come out in document order. Groups 1 and 2
  // belong to a page, groups 3 to 7 to a word.
  static const QRegularExpression tag(
      QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
                     "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto it = tag.globalMatch(text); it.hasNext();) {
    auto m = it.next();
    // Group 1 is empty when the word half matched. Such a word belongs to the last page seen; a
    // word before the first page tag is dropped.
    if (!m.captured(1).isEmpty()) {
      pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
    } else if (!pages.empty()) {
      pages.back().words.push_back({m.captured(7), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                    m.captured(5).toDouble(), m.captured(6).toDouble()});
    }
  }
  return pages;
}

// Compares whole words, so "line1" does not match "line10". The first match wins, and the pointer
// stays valid only while the page's word list is unchanged.
const Word* Find(const Page& page, const QString& text) {
  for (const Word& w : page.words) {
    if (w.text == text) return &w;
  }
  return nullptr;
}

// A body that needs two pages: "Page 1" and "Page 2" stand at the lower right corner of the
// printable rectangle, and page 2 goes on where page 1 stopped.
TEST(PrintingTest, TwoPageBodyWithFooters) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  qor::test::App();
  qor::test::TempFolder dir;
  const std::string pdf = dir / "body.pdf";
  constexpr double kMarginMm = 20.0;
  // 20 mm is 56.69 points, rounded to 57.
  const double margin = std::round(kMarginMm / 25.4 * 72.0);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  int perPage = 0;
  int printable = 0;
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(72);  // one device pixel per point
    writer.setPageSize(QPageSize(QPageSize::A4));
    const int lineHeight = QFontMetrics(font, &writer).lineSpacing();
    // A printable height of whole lines: the last line must still fit on the page.
    const double fullHeight = QPageSize(QPageSize::A4).size(QPageSize::Point).height();
    // The cast comes first, so the division is an integer one that drops a partial line. With an
    // A4 height of 842 points and a spacing of 15, 728 becomes 48 lines or 720, and the bottom
    // margin takes the remaining 65.
    printable = static_cast<int>(fullHeight - 2 * margin) / lineHeight * lineHeight;
    writer.setPageMargins(QMarginsF(margin, margin, margin, fullHeight - margin - printable),
                          QPageLayout::Point);
    ASSERT_EQ(writer.height(), printable);
    perPage = qor::PrintLinesPerPage(printable, lineHeight);
    QStringList lines;
    // Three lines more than fit on one page, so the second page holds just those three.
    for (int i = 1; i <= perPage + 3; ++i) lines << QStringLiteral("line%1").arg(i);
    int headerPages = 0;
    CBodyPrintJob job(lines);
    ASSERT_TRUE(job.Print(&writer, font, [&](QPainter& painter, const QRect& rect, int height, int page) {
      ++headerPages;
      painter.drawText(QRect(0, 0, rect.width(), height), 0, QStringLiteral("header%1").arg(page));
      return 2 * height;
    }));
    EXPECT_EQ(headerPages, 2);
  }
  const std::vector<Page> pages = ReadPdfWords(pdf, dir / "body.html");
  ASSERT_EQ(pages.size(), 2u);
  for (int n = 1; n <= 2; ++n) {
    const Page& page = pages[n - 1];
    // The label and its number are separated by a space and therefore arrive as two words.
    const Word* label = Find(page, QStringLiteral("Page"));
    const Word* number = Find(page, QString::number(n));
    ASSERT_TRUE(label && number) << "page " << n;
    EXPECT_NEAR(number->xMax, page.width - margin, 2.0) << "page " << n;
    EXPECT_NEAR(number->yMax, margin + printable, 3.0) << "page " << n;
    EXPECT_LT(label->xMax, number->xMin);
    EXPECT_NEAR(label->yMax, number->yMax, 0.5);
    EXPECT_TRUE(Find(page, QStringLiteral("header%1").arg(n)));
  }
  EXPECT_TRUE(Find(pages[0], QStringLiteral("line1")));
  // The last line of page 1 and the first of page 2 are checked on both pages, so a line lost or
  // printed twice at the break is noticed.
  EXPECT_TRUE(Find(pages[0], QStringLiteral("line%1").arg(perPage)));
  EXPECT_FALSE(Find(pages[0], QStringLiteral("line%1").arg(perPage + 1)));
  EXPECT_TRUE(Find(pages[1], QStringLiteral("line%1").arg(perPage + 1)));
  EXPECT_TRUE(Find(pages[1], QStringLiteral("line%1").arg(perPage + 3)));
  EXPECT_FALSE(Find(pages[1], QStringLiteral("line%1").arg(perPage)));
}

}  // namespace
}  // namespace qor
