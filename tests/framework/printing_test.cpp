#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "framework/print_layout.h"
#include "framework/widgets/body_print_job.h"
#include "framework/widgets/list_print_job.h"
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
    printable = static_cast<int>(fullHeight - 2 * margin) / lineHeight * lineHeight;
    writer.setPageMargins(QMarginsF(margin, margin, margin, fullHeight - margin - printable),
                          QPageLayout::Point);
    ASSERT_EQ(writer.height(), printable);
    perPage = qor::PrintLinesPerPage(printable, lineHeight);
    QStringList lines;
    for (int i = 1; i <= perPage + 3; ++i) lines << QStringLiteral("line%1").arg(i);
    CBodyPrintJob job(lines, 7, {QStringLiteral("header"), QString()});
    ASSERT_TRUE(job.Print(&writer, font));
  }
  const std::vector<Page> pages = ReadPdfWords(pdf, dir / "body.html");
  ASSERT_EQ(pages.size(), 2u);
  for (int n = 1; n <= 2; ++n) {
    const Page& page = pages[n - 1];
    const Word* label = Find(page, QStringLiteral("Page"));
    const Word* number = Find(page, QString::number(n));
    ASSERT_TRUE(label && number) << "page " << n;
    EXPECT_NEAR(number->xMax, page.width - margin, 2.0) << "page " << n;
    EXPECT_NEAR(number->yMax, margin + printable, 3.0) << "page " << n;
    EXPECT_LT(label->xMax, number->xMin);
    EXPECT_NEAR(label->yMax, number->yMax, 0.5);
    EXPECT_TRUE(Find(page, QStringLiteral("header")));
  }
  EXPECT_TRUE(Find(pages[0], QStringLiteral("line1")));
  EXPECT_TRUE(Find(pages[0], QStringLiteral("line%1").arg(perPage)));
  EXPECT_FALSE(Find(pages[0], QStringLiteral("line%1").arg(perPage + 1)));
  EXPECT_TRUE(Find(pages[1], QStringLiteral("line%1").arg(perPage + 1)));
  EXPECT_TRUE(Find(pages[1], QStringLiteral("line%1").arg(perPage + 3)));
  EXPECT_FALSE(Find(pages[1], QStringLiteral("line%1").arg(perPage)));
}

// Pixel rows [top, bottom) of a gray image that hold ink between the columns x0 and x1.
struct Band {
  int top, bottom;
};
std::vector<Band> InkBands(const QImage& image, int x0, int x1) {
  std::vector<Band> bands;
  bool inside = false;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    bool ink = false;
    for (int x = std::max(0, x0); x < std::min(image.width(), x1) && !ink; ++x) ink = row[x] < 128;
    if (ink && !inside) bands.push_back({y, y + 1});
    if (ink) bands.back().bottom = y + 1;
    inside = ink;
  }
  return bands;
}

// The ink of a text drawn freely, unclipped, with its baseline at y 100.
Band FreeInk(const QFont& font, const QString& text) {
  QImage image(800, 200, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPoint(10, 100), text);
  }
  const std::vector<Band> bands = InkBands(image, 0, image.width());
  return bands.size() == 1 ? bands[0] : Band{0, 0};
}

// A Latin font, so that every Japanese glyph comes from a fallback font with a larger ascent
// and descent, on an A4 page of 72 dots per inch with margins of 20 points.
class JapanesePrintoutTest : public ::testing::Test {
 protected:
  static constexpr int kMargin = 20;
  void SetUp() override {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftoppm";
    qor::test::App();
    font_ = QFont(QStringLiteral("DejaVu Sans"));
    font_.setPixelSize(40);
  }
  // The first page of what print draws, as a gray image of one pixel per point.
  QImage FirstPage(const std::function<bool(QPdfWriter*)>& print) {
    const std::string pdf = dir_ / "printout.pdf";
    {
      QPdfWriter writer(QString::fromStdString(pdf));
      writer.setResolution(72);
      writer.setPageSize(QPageSize(QPageSize::A4));
      writer.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
      if (!print(&writer)) return {};
    }
    const std::string command = "pdftoppm -r 72 -gray -f 1 -l 1 -singlefile '" + pdf + "' '" +
                                (dir_ / "page") + "'";
    if (std::system(command.c_str()) != 0) return {};
    return QImage(QString::fromStdString(dir_ / "page.pgm")).convertToFormat(QImage::Format_Grayscale8);
  }
  qor::test::TempFolder dir_;
  QFont font_;
};

// Every row of a list printout shows its Japanese text whole, on the baseline of the digits
// beside it, and no row's ink runs into the next.
TEST_F(JapanesePrintoutTest, ListRowsWholeOnOneBaseline) {
  const QString number = QStringLiteral("12");
  const QString title = QStringLiteral("日本語のぎょう");
  std::vector<QStringList> rows(3, QStringList{number, title});
  const CListPrintJob job(QStringLiteral("ＭＯＲＵＫＡ　送信簿　：　2027/01/05 09:00"),
                          {QStringLiteral("番号"), QStringLiteral("表題")}, rows);
  const QImage page = FirstPage([&](QPdfWriter* w) { return job.Print(w, font_); });
  ASSERT_FALSE(page.isNull());
  const int titleX = kMargin + QFontMetrics(font_).horizontalAdvance(number) + 30;
  const int titleWidth = QFontMetrics(font_).horizontalAdvance(title);
  // The title line, the headings, then the rows (the rule is too light to count): the rows are
  // the last bands of each column.
  const std::vector<Band> titles = InkBands(page, titleX, titleX + titleWidth);
  const std::vector<Band> numbers = InkBands(page, kMargin, titleX - 15);
  ASSERT_GE(titles.size(), 5u);
  ASSERT_GE(numbers.size(), 5u);
  const Band freeTitle = FreeInk(font_, title);
  const Band freeNumber = FreeInk(font_, number);
  for (size_t r = 0; r < 3; ++r) {
    const Band& t = titles[titles.size() - 3 + r];
    const Band& n = numbers[numbers.size() - 3 + r];
    EXPECT_NEAR(t.bottom - t.top, freeTitle.bottom - freeTitle.top, 1) << "row " << r;
    EXPECT_NEAR(t.bottom - n.bottom, freeTitle.bottom - freeNumber.bottom, 1) << "row " << r;
  }
}

// A body printout with a Japanese header shows every header and body line whole.
TEST_F(JapanesePrintoutTest, BodyLinesWhole) {
  const QString header = QStringLiteral("表題　　：ごあんない");
  const QString line = QStringLiteral("本文のぎょう");
  const CBodyPrintJob job({line, line, line}, 7, {header, QString()});
  const QImage page = FirstPage([&](QPdfWriter* w) { return job.Print(w, font_); });
  ASSERT_FALSE(page.isNull());
  const std::vector<Band> bands =
      InkBands(page, kMargin, kMargin + QFontMetrics(font_).horizontalAdvance(line));
  ASSERT_EQ(bands.size(), 4u);
  for (size_t i = 0; i < bands.size(); ++i) {
    const Band free = FreeInk(font_, i == 0 ? header : line);
    EXPECT_NEAR(bands[i].bottom - bands[i].top, free.bottom - free.top, 1) << "line " << i;
  }
}

}  // namespace
}  // namespace qor
