// The list view control: shortened texts, the rows' colours and highlight, the list menu, and
// the printout of a list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPdfWriter>
#include <cstdlib>

#include "framework/fit_text.h"
#include "framework/record_table_model.h"
#include "framework/widgets/list_print_job.h"
#include "framework/widgets/list_row_delegate.h"
#include "framework/widgets/list_view_ex.h"
#include "platform/cp932_codec.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

// Ten units for each CP932 byte: a double-byte character is twice as wide as "A".
int Cp932Width(std::string_view utf8) {
  return static_cast<int>(Cp932Codec::Encode(utf8).value_or(std::string(utf8)).size()) * 10;
}

TEST(FitTextTest, ShortensAtWholeCharacters) {
  struct Case {
    const char* text;
    int width, offset;
    const char* shown;
  };
  const Case cases[] = {
      {"", 0, 4, ""},
      {"ABC", 34, 4, "ABC"},                  // fits with its offset
      {"ABCD", 34, 4, "A..."},                // 10 + 4 + 30 <= 44? no: one character remains
      {"ABCDEFGH", 74, 4, "ABCD..."},         // 40 + 4 + 30 = 74
      {"受信簿の一覧", 90, 4, "受信..."},     // 40 + 4 + 30 <= 90; 60 + 34 > 90
      {"受信簿の一覧", 89, 4, "受信..."},
      {"A受信", 50, 4, "A..."},               // never half of 受
      {"ｱｲｳｴｵ受", 64, 4, "ｱｲｳ..."},          // half-width katakana is one byte
      {"受信", 5, 12, "受..."},               // too narrow: the first character and the dots
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitTextToWidth(c.text, c.width, c.offset, &Cp932Width), c.shown) << c.text << " " << c.width;
  }
}

struct Row {
  char flag;
  std::string state, title;
};
constexpr ListColumn<Row> kColumns[] = {
    {"状態", 60, [](const Row& r) { return r.state; }},
    {"タイトル", 80, [](const Row& r) { return r.title; }},
};
char FlagOf(const Row& row) { return row.flag; }

// The application exists before the view.
struct WithApp {
  WithApp() { test::App(); }
};

class ListViewTest : public ::testing::Test, WithApp {
 protected:
  ListViewTest() {
    for (const Row& row : {Row{'1', "受信", "red"}, Row{'2', "未読", "blue"}, Row{'0', "未読", "plain"}}) {
      records.Add(row);
    }
    model.Reload();
    view.SetFlagColours({{'1', QColor(255, 0, 0)}, {'2', QColor(0, 0, 255)}});
    view.SetListModel(&model, {true, true});
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(400, 200);
    view.show();
  }

  // How many pixels of the colour (or of a shade of it, as anti-aliased text draws it) lie in
  // the row's band, across the whole viewport.
  int Pixels(const QImage& image, int row, QColor colour, int fromX = 0) const {
    const QRect band = view.visualRect(view.model()->index(row, 0));
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
      for (int x = fromX; x < image.width(); ++x) {
        const QColor c(image.pixel(x, y));
        count += std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60 &&
                 std::abs(c.blue() - colour.blue()) < 60;
      }
    }
    return count;
  }

  RecordArray<Row> records;
  CRecordTableModel<Row> model{records, kColumns, &FlagOf};
  CListViewEx view;
};

// Rows are drawn in their flag's colour; a selected row in the highlight colours whatever its
// flag, its highlight reaching the right edge beyond the last column, also without the focus.
TEST_F(ListViewTest, RowsTakeTheirFlagColourAndTheHighlightRunsToTheEdge) {
  const QColor highlight = view.palette().color(QPalette::Active, QPalette::Highlight);
  view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  view.clearFocus();
  const QImage image = view.viewport()->grab().toImage();
  EXPECT_GT(Pixels(image, 0, QColor(255, 0, 0)), 0);
  EXPECT_EQ(Pixels(image, 2, QColor(255, 0, 0)) + Pixels(image, 2, QColor(0, 0, 255)), 0);
  EXPECT_EQ(Pixels(image, 1, QColor(0, 0, 255)), 0);  // highlighted: not its flag colour
  const int beyondColumns = view.header()->length() + 2;
  ASSERT_LT(beyondColumns, image.width());
  EXPECT_EQ(Pixels(image, 1, highlight, beyondColumns), (image.width() - beyondColumns) *
                                                            view.visualRect(view.model()->index(1, 0)).height());
  EXPECT_EQ(Pixels(image, 0, highlight, beyondColumns), 0);
}

TEST_F(ListViewTest, TheListMenuNeedsASelectedRow) {
  QMenu menu;
  menu.addAction(QStringLiteral("削除"));
  view.SetContextMenu(&menu);
  EXPECT_FALSE(view.ShowListContextMenu(QPoint(10, 10)));
  EXPECT_FALSE(menu.isVisible());
  view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_TRUE(view.ShowListContextMenu(QPoint(10, 10)));
  EXPECT_TRUE(menu.isVisible());
  menu.hide();
}

// Sixty rows on pages of a few lines each: every page carries the title, the headings and its
// footer, and the rows go on from page to page; a page too small for any row still takes one.
TEST(ListPrintTest, SixtyRowsOverPagesWithHeadingsAndFooters) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  test::App();
  test::TempFolder dir;
  std::vector<QStringList> rows;
  for (int i = 1; i <= 60; ++i) rows.push_back({QStringLiteral("row%1").arg(i), QStringLiteral("t%1").arg(i)});
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  const CListPrintJob job(QStringLiteral("LIST : 2025/04/01 09:15"), {QStringLiteral("head1"), QStringLiteral("head2")},
                          rows);
  const std::string pdf = dir / "list.pdf";
  int pages = 0;
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A5));
    const QFontMetrics metrics(font, &writer);
    pages = job.PageCount(writer.height() - 1, metrics.height() + metrics.leading());
    ASSERT_TRUE(job.Print(&writer, font));
  }
  ASSERT_GT(pages, 1);
  const std::string text = (dir / "list.txt");
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
  const QStringList pageTexts = QString::fromStdString(test::ReadBytes(text)).split(QChar('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pageTexts.size(), pages);
  int next = 1;
  for (int p = 0; p < pages; ++p) {
    const QString& page = pageTexts[p];
    EXPECT_TRUE(page.contains(QStringLiteral("LIST : 2025/04/01 09:15"))) << p;
    EXPECT_TRUE(page.contains(QStringLiteral("head1")) && page.contains(QStringLiteral("head2"))) << p;
    EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(p + 1))) << p;
    while (next <= 60 && page.contains(QRegularExpression(QStringLiteral("\\brow%1\\b").arg(next)))) ++next;
  }
  EXPECT_EQ(next, 61);

  // A page of a few lines only still moves the printout on, one row a page.
  EXPECT_EQ(job.PageCount(50, 12), 60);
}

}  // namespace
}  // namespace qor
