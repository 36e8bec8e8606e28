// The list-window kit: the table model over loaded records, the sort proxy of a column click
// and the report view around them.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "framework/list_sort_proxy.h"
#include "framework/record_table_model.h"
#include "framework/widgets/list_view_ex.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The record behind the model. The columns show state and peer; flag has no column and reaches the
// model only through FlagOf.
struct Row {
  char flag;
  std::string state;
  std::string peer;
};

// Heading, default width and text getter of each column. The widths 40 and 120 are what a view
// starts with before it loads saved ones.
constexpr ListColumn<Row> kColumns[] = {
    {"状態", 40, [](const Row& r) { return r.state; }},
    {"相手", 120, [](const Row& r) { return r.peer; }},
};

char FlagOf(const Row& row) { return row.flag; }

class ListKitTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so a widget could not be a member of this fixture: it needs
  // the application first. The view is therefore a local of its test.
  ListKitTest() { test::App(); }

  // Reload has to follow the refill, since it is what makes the model and a proxy on top of it
  // show the new rows.
  void Load(std::initializer_list<Row> rows) {
    records.RemoveAll();
    for (const Row& row : rows) records.Add(row);
    model.Reload();
  }

  // Column texts in the order the proxy shows them.
  QString Shown(const QAbstractItemModel& shown, int column) const {
    QStringList texts;
    for (int r = 0; r < shown.rowCount(); ++r) texts << shown.index(r, column).data().toString();
    return texts.join(',');
  }

  // Declared before the model, which is constructed over it and destroyed first.
  RecordArray<Row> records;
  CRecordTableModel<Row> model{records, kColumns, &FlagOf};
};

TEST_F(ListKitTest, ModelShowsRecordsThroughItsColumnTable) {
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 0);
  Load({{'1', "受信", "山田"}, {'0', "未読", "佐藤"}});
  ASSERT_EQ(model.rowCount(), 2);
  ASSERT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "相手");
  EXPECT_EQ(model.index(0, 0).data().toString(), "受信");
  EXPECT_EQ(model.index(1, 1).data().toString(), "佐藤");
  // Column 0 sorts with its flag in front; the others as shown.
  EXPECT_EQ(model.index(0, 0).data(CListWindowModel::kSortTextRole).toString(), "1受信");
  EXPECT_EQ(model.index(0, 1).data(CListWindowModel::kSortTextRole).toString(), "山田");
  EXPECT_EQ(model.index(1, 0).data(CListWindowModel::kFlagRole).toInt(), '0');
  EXPECT_EQ(model.index(1, 1).data(CListWindowModel::kRecordIndexRole).toInt(), 1);
  EXPECT_EQ(model.Columns()[1].width, 120);
  Load({});
  EXPECT_EQ(model.rowCount(), 0);
}

// The column table's options: rows newest first, a column's image by the number its record
// gives, a cell blank once its record was marked opened until the records are read again.
TEST_F(ListKitTest, ModelShowsTheNewestFirstWithImagesAndCellsBlankOnceOpened) {
  static constexpr ListColumn<Row> kOptioned[] = {
      {"状態", 40, [](const Row& r) { return r.state; }, [](const Row& r) { return r.flag - '0'; }, true},
      {"相手", 120, [](const Row& r) { return r.peer; }},
  };
  CRecordTableModel<Row> newest{records, kOptioned, &FlagOf, ListRowOrder::kNewestFirst};
  newest.SetImages({QString("memo"), QString("mail")});
  QAbstractItemModelTester tester(&newest, QAbstractItemModelTester::FailureReportingMode::Fatal);
  Load({{'1', "既読", "a"}, {'0', "未読", "b"}, {'7', "未読", "c"}});
  newest.Reload();
  EXPECT_EQ(Shown(newest, 1), "c,b,a");
  EXPECT_EQ(newest.index(0, 1).data(CListWindowModel::kRecordIndexRole).toInt(), 2);
  EXPECT_EQ(newest.index(2, 0).data(CListWindowModel::kFlagRole).toInt(), '1');
  // Image 7 is none; column 1 has no image.
  EXPECT_EQ(newest.index(1, 0).data(Qt::DecorationRole).toString(), "memo");
  EXPECT_EQ(newest.index(2, 0).data(Qt::DecorationRole).toString(), "mail");
  EXPECT_FALSE(newest.index(0, 0).data(Qt::DecorationRole).isValid());
  EXPECT_FALSE(newest.index(2, 1).data(Qt::DecorationRole).isValid());

  newest.MarkOpened(0);  // a, the last row
  EXPECT_EQ(Shown(newest, 0), "未読,未読,");
  EXPECT_EQ(Shown(newest, 1), "c,b,a");  // other columns keep their text
  newest.Reload();
  EXPECT_EQ(Shown(newest, 0), "未読,未読,既読");
}

TEST_F(ListKitTest, ClickingAColumnTwiceSortsEachWay) {
  Load({{0, "", "あ"}, {0, "", "ｱ"}, {0, "", "B"}, {0, "", "～"}});
  // One entry per column: whether its first click sorts ascending.
  CListSortProxy proxy({true, false});
  proxy.setSourceModel(&model);
  QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.ClickColumn(1);  // column 1 starts descending
  EXPECT_EQ(Shown(proxy, 1), QString::fromUtf8("あ,～,ｱ,B"));
  proxy.ClickColumn(1);
  // Ascending agrees with the CP932 codes read as numbers: B 42, ｱ B1, ～ 8160, あ 82A0 in hex.
  // Unicode order would put あ before ～ and ｱ.
  EXPECT_EQ(Shown(proxy, 1), QString::fromUtf8("B,ｱ,～,あ"));
  proxy.ClickColumn(1);
  EXPECT_EQ(Shown(proxy, 1), QString::fromUtf8("あ,～,ｱ,B"));
}

TEST_F(ListKitTest, FlaggedRowsSortTogetherAndAReloadShowsFileOrder) {
  Load({{'2', "受信", "a"}, {'1', "受信", "b"}, {'2', "未読", "c"}, {'1', "削除", "d"}});
  CListSortProxy proxy({true, true});
  proxy.setSourceModel(&model);
  QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.ClickColumn(0);
  EXPECT_EQ(proxy.SortKey(), MakeSortKey(0, true));
  EXPECT_EQ(Shown(proxy, 1), "d,b,a,c");  // 1削除, 1受信, 2受信, 2未読
  // The top row shows "d", which was loaded as record 3; a row beyond the end gives -1.
  EXPECT_EQ(proxy.RecordIndex(0), 3);
  EXPECT_EQ(proxy.RecordIndex(9), -1);

  Load({{'0', "未読", "z"}, {'0', "未読", "y"}});
  // The reload drops the sort of column 0, under which both rows would compare equal, and the next
  // click starts from file order.
  EXPECT_EQ(Shown(proxy, 1), "z,y");
  proxy.ClickColumn(1);  // the directions outlive the reload: column 1's first click
  EXPECT_EQ(Shown(proxy, 1), "y,z");
  proxy.ClickColumn(0);  // column 0 was clicked once before: now descending
  EXPECT_EQ(proxy.SortKey(), MakeSortKey(0, false));
}

TEST_F(ListKitTest, ViewKeepsWidthsAndFontAndHandsBackSelectedRecords) {
  TempFolder dir;
  const std::string user = dir / "qor.ini";
  const std::string machine = dir / "machine.ini";
  // Holds a width for column 1 only, so column 0 must keep its default of 40.
  WriteBytes(user, "[RcvList]\r\nRcvListPosi01=250\r\n");
  WriteBytes(machine, "[RcvList]\r\nHeight=-20\r\nFaceName=Gothic\r\n");
  Load({{'1', "受信", "b"}, {'0', "未読", "a"}, {'1', "受信", "c"}});

  CListViewEx view;
  view.SetListModel(&model, {true, true});
  EXPECT_EQ(view.ColumnWidths(), (std::vector<int>{40, 120}));
  view.LoadColumnWidths(user, "RcvList", "RcvListPosi");
  EXPECT_EQ(view.ColumnWidths(), (std::vector<int>{40, 250}));
  view.LoadViewFont("RcvList", machine);
  EXPECT_EQ(view.font().pixelSize(), 20);

  EXPECT_EQ(view.SelectedRecord(), std::nullopt);
  // Emits the header's signal directly in place of a mouse click. Ascending by peer, the rows a,
  // b, c are now records 1, 0, 2.
  view.header()->sectionClicked(1);  // a click on 相手: a, b, c
  view.setCurrentIndex(view.model()->index(0, 0));
  EXPECT_EQ(view.SelectedRecord(), 1);
  // Adds the third row, record 2, to the current one. The view hands back record numbers 1 and 2,
  // not the row numbers 0 and 2.
  view.selectionModel()->select(view.model()->index(2, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(view.SelectedRecords(), (std::vector<int>{1, 2}));

  view.SetColumnWidths({60, 90});
  // Takes no file or section, so it relies on those given to LoadColumnWidths earlier. The
  // existing key is rewritten in place and the missing one added after it.
  view.SaveColumnWidths();
  view.SaveViewFont();  // unchanged: nothing written
  EXPECT_EQ(ReadBytes(user), "[RcvList]\r\nRcvListPosi01=90\r\nRcvListPosi00=60\r\n");
  EXPECT_EQ(ReadBytes(machine), "[RcvList]\r\nHeight=-20\r\nFaceName=Gothic\r\n");
}

}  // namespace
}  // namespace qor
