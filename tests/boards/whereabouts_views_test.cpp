// The board's list and the entry's form in the test process: the board's rows and colours,
// the selected user's command lines, the detail list with 削除 and 在席; the form's time
// buttons, its save and 行先登録; the telephone memo list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

#include "boards/whereabouts/destination_list_access.h"
#include "boards/whereabouts/widgets/bord_input_view.h"
#include "boards/whereabouts/widgets/bord_view.h"
#include "boards/whereabouts/widgets/tel_memo_list_dlg.h"
#include "framework/list_record.h"
#include "framework/list_window_model.h"
#include "framework/widgets/qor_document.h"
#include "framework/widgets/qor_frame.h"
#include "framework/whereabouts_record.h"
#include "support/control_lookup.h"
#include "support/file_bytes.h"
#include "support/file_dialog_call.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/row_click.h"
#include "support/whereabouts_net.h"

namespace qor {
namespace {

using test::Sjis;
using test::WhereaboutsBytes;

class WhereaboutsViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    const std::vector<std::pair<int, std::string>> users = {
        {1, "山田太郎"}, {2, "鈴木一郎"}, {3, "佐藤花子"}, {4, "田中"}};
    net_.WriteDirectory(users);
    net_.WriteDisplayedUsers(1, users);
    const std::time_t today = test::kTestMoment;
    net_.Write(net_.Bord(1), WhereaboutsBytes("山田太郎", "在席", 1), today);
    net_.Write(net_.Bord(2), WhereaboutsBytes("鈴木一郎", "帰宅", 2), today);
    net_.Write(net_.Bord(3), WhereaboutsBytes("佐藤花子", "会議", 0), today);
    own_.name = "山田太郎";
    own_.userNumber = 1;
    frame_ = std::make_unique<CQorFrame>(*FindProgram("QorBord"), "");
    frame_->Create();
    CQorBordView::AddCommands(*frame_);
    args_ = net_.Args("QorBord", 1, {});
    view_ = new CQorBordView(*frame_, document_);
    frame_->SetView(view_);
    view_->SetStarter([this](const std::string& line) {
      started_.push_back(line);
      return true;
    });
    view_->OnInitialUpdate();
  }

  void Select(int row) { view_->setCurrentIndex(view_->model()->index(row, 0)); }
  QString Cell(int row, int column) const {
    return view_->model()->index(row, column).data().toString();
  }
  QString Heading() const { return view_->model()->headerData(0, Qt::Horizontal).toString(); }
  // The start of every command line the board gives.
  std::string Head(const std::string& program) const {
    return program + " QorConnect 0 " + std::to_string(frame_->Handle()) + " " + net_.Folder(1) +
           " qor.ini ";
  }

  test::JapanClock clock_;
  test::WhereaboutsNet net_;
  ConnectArgs args_;
  UserRecord own_;
  ProgramContext context_{*FindProgram("QorBord"), args_, own_};
  CQorDocument document_{context_};
  std::unique_ptr<CQorFrame> frame_;
  CQorBordView* view_ = nullptr;
  std::vector<std::string> started_;
};

// Present, gone home, entered and missing users in the order of the displayed-users list,
// each coloured by its state; the selected user gets the mail, memo, message and entry.
TEST_F(WhereaboutsViewsTest, RowsColoursAndTheSelectedUsersPrograms) {
  ASSERT_EQ(view_->model()->rowCount(), 4);
  const struct {
    const char* name;
    const char* destination;
    int flag;
  } rows[] = {{"山田太郎", "在席", 'S'}, {"鈴木一郎", "帰宅", 'E'}, {"佐藤花子", "会議", 0},
              {"田中", "行き先データがありません", 0}};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(Cell(row, 0).toStdString(), rows[row].name);
    EXPECT_EQ(Cell(row, 1).toStdString(), rows[row].destination);
    EXPECT_EQ(view_->model()->index(row, 0).data(CListWindowModel::kFlagRole).toInt(), rows[row].flag);
  }
  EXPECT_EQ(Heading(), "名前");
  QStringList menus;
  for (QAction* menu : frame_->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));

  // Nothing selected: the user commands do nothing.
  for (int id : {CQorBordView::kMail, CQorBordView::kTelMemo, CQorBordView::kMessage}) {
    EXPECT_FALSE(frame_->RunCommand(id)) << id;
  }
  view_->OpenEntry();
  EXPECT_TRUE(started_.empty());

  Select(1);
  for (int id : {CQorBordView::kMail, CQorBordView::kTelMemo, CQorBordView::kMessage}) {
    EXPECT_TRUE(frame_->RunCommand(id)) << id;
  }
  view_->OpenEntry();
  EXPECT_EQ(started_, (std::vector<std::string>{
                          Head("QorMail") + "0 002 login1", Head("QorTel") + "002 login1",
                          Head("QorMsg") + "002 login1", Head("QorIBord") + "002 20250401 login1"}));
}

// A double click while an entry this board started is running brings that entry forward and
// starts no second one.
TEST_F(WhereaboutsViewsTest, RunningEntryIsActivatedInsteadOfStartingAnother) {
  const std::string log = net_.Path() + "/entry.log";
  ASSERT_TRUE(document_.StartChildProgram("qor_frame " + log + " QorIBord"));
  ASSERT_TRUE(test::WaitFor([&] { return test::ReadBytes(log).rfind("registered", 0) == 0; }));
  Select(1);
  view_->OpenEntry();
  EXPECT_TRUE(started_.empty());
}

// The own detail list: today from bord.qor, then the later day files; 削除 is off on no
// selection, deletes the selected day's file and row; the double click enters the row's day.
// Another user's detail list starts no entry.
TEST_F(WhereaboutsViewsTest, DetailListDeletesDayFilesAndEntersTheirDays) {
  net_.Write(net_.DayFile(1, "20250403"), WhereaboutsBytes("山田太郎", "大阪", 0), test::kTestMoment);
  net_.Write(net_.DayFile(1, "20250405"), WhereaboutsBytes("山田太郎", "東京", 0), test::kTestMoment);
  Select(0);
  ASSERT_TRUE(frame_->RunCommand(CQorBordView::kDetail));
  EXPECT_EQ(Heading(), "日付");
  ASSERT_EQ(view_->model()->rowCount(), 3);
  EXPECT_EQ(Cell(1, 0), "2025/04/03");
  EXPECT_FALSE(frame_->Action(CQorBordView::kDelete)->isEnabled());
  EXPECT_FALSE(frame_->Action(CQorBordView::kMail)->isEnabled());

  test::MessageCapture boxes({MessageAnswer::kOk});
  Select(1);
  ASSERT_TRUE(frame_->RunCommand(CQorBordView::kDelete));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"削除しますか？"});
  EXPECT_FALSE(std::filesystem::exists(net_.DayFile(1, "20250403")));
  ASSERT_EQ(view_->model()->rowCount(), 2);
  Select(1);
  EXPECT_EQ(Cell(1, 1), "東京");
  view_->OpenEntry();
  EXPECT_EQ(started_, std::vector<std::string>{Head("QorIBord") + "001 20250405 login1"});

  ASSERT_TRUE(frame_->RunCommand(CQorBordView::kDetail));
  EXPECT_EQ(Heading(), "名前");
  Select(1);
  ASSERT_TRUE(frame_->RunCommand(CQorBordView::kDetail));
  Select(0);
  view_->OpenEntry();
  EXPECT_EQ(started_.size(), 1u);
  EXPECT_FALSE(frame_->Action(CQorBordView::kDelete)->isEnabled());
}

// 削除 deletes the day the user confirmed also when a refresh behind the question left the
// detail list, and a row that names today's day file drops that file's row, not bord.qor's.
TEST_F(WhereaboutsViewsTest, DeleteTakesTheConfirmedDayAcrossARefreshBehindTheQuestion) {
  const struct {
    int row;
    bool refreshBehind;
    const char* deleted;
    std::vector<std::string> kept;  // the destinations left in the detail list
  } cases[] = {
      {2, true, "20250403", {}},
      {0, false, "20250401", {"在席", "20250403"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleted);
    for (const char* date : {"20250401", "20250403"}) {
      net_.Write(net_.DayFile(1, date), WhereaboutsBytes("山田太郎", date, 0), test::kTestMoment);
    }
    if (view_->Board().IsDetail()) {
      ASSERT_TRUE(frame_->RunCommand(CQorBordView::kDetail));
    }
    Select(0);
    ASSERT_TRUE(frame_->RunCommand(CQorBordView::kDetail));
    ASSERT_EQ(view_->model()->rowCount(), 3);
    test::MessageCapture boxes({MessageAnswer::kOk});
    if (c.refreshBehind) boxes.OnShown([&] { frame_->HandleWindowMessage(WM_RELOAD_WHEREABOUTS, 0, 0); });
    Select(c.row);
    ASSERT_TRUE(frame_->RunCommand(CQorBordView::kDelete));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"削除しますか？"});
    for (const char* date : {"20250401", "20250403"}) {
      EXPECT_EQ(std::filesystem::exists(net_.DayFile(1, date)), std::string(date) != c.deleted) << date;
    }
    EXPECT_TRUE(std::filesystem::exists(net_.Bord(1)));
    std::vector<std::string> kept;
    if (view_->Board().IsDetail()) {
      for (int row = 0; row < view_->model()->rowCount(); ++row) kept.push_back(Cell(row, 1).toStdString());
    }
    EXPECT_EQ(kept, c.kept);
  }
}

// The CSV holds the list shown when it was asked for, also when a refresh behind the file
// dialog went back to the board list.
TEST_F(WhereaboutsViewsTest, CsvExportsTheListShownWhenAskedAcrossARefreshBehindTheDialog) {
  Select(0);
  ASSERT_TRUE(frame_->RunCommand(CQorBordView::kDetail));
  const std::string csv = net_.Path() + "/detail.csv";
  ASSERT_TRUE(test::CallWithFileDialog([&] { frame_->RunCommand(CQorBordView::kCsv); },
                                       [&](QFileDialog* dialog) {
                                         frame_->HandleWindowMessage(WM_RELOAD_WHEREABOUTS, 0, 0);
                                         test::TypeFileName(dialog, QString::fromStdString(csv));
                                         static_cast<QDialog*>(dialog)->accept();
                                       }));
  EXPECT_FALSE(view_->Board().IsDetail());
  EXPECT_EQ(test::ReadBytes(csv).substr(0, 4), Sjis("日付"));
}

// 在席 asks first; another user's row gets "在席" whatever the own StartText, Cancel writes
// nothing, and the list shows the written record at once.
TEST_F(WhereaboutsViewsTest, PresentAsksAndWritesTheSelectedUsersRecord) {
  test::WriteBytes(net_.Folder(1) + "/qor.ini", "[Environment]\r\nStartText=出勤\r\n");
  test::MessageCapture boxes({MessageAnswer::kCancel, MessageAnswer::kOk});
  Select(1);
  ASSERT_TRUE(frame_->RunCommand(CQorBordView::kPresent));
  EXPECT_EQ(Cell(1, 1), "帰宅");
  Select(1);
  ASSERT_TRUE(frame_->RunCommand(CQorBordView::kPresent));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"鈴木一郎さんを在席にしますか？",
                                                      "鈴木一郎さんを在席にしますか？"}));
  EXPECT_EQ(Cell(1, 1), "在席");
  EXPECT_EQ(view_->model()->index(1, 0).data(CListWindowModel::kFlagRole).toInt(), 'S');
  WhereaboutsRecord written;
  ASSERT_TRUE(written.ReadWhereabouts(net_.Bord(2)));
  EXPECT_EQ(written.writerRead, "山田太郎");
  EXPECT_EQ(test::ReadBytes(net_.Bord(2)).substr(test::wb::kState, 2), std::string("\x01\x00", 2));
}

// 在席 chosen from the context menu sets the user of the row the menu was opened on, also when
// a refresh behind the open menu cleared the selection.
TEST_F(WhereaboutsViewsTest, PresentFromTheContextMenuTakesItsRowAcrossARefresh) {
  test::MessageCapture boxes({MessageAnswer::kOk});
  Select(1);
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "175");
    frame_->HandleWindowMessage(WM_RELOAD_WHEREABOUTS, 0, 0);
    menu->actions().front()->trigger();
    menu->close();
  });
  emit view_->customContextMenuRequested(view_->visualRect(view_->model()->index(1, 0)).center());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"鈴木一郎さんを在席にしますか？"});
  EXPECT_EQ(Cell(1, 1), "在席");
}

// The timer refreshes every BordAutoUpdateSec seconds and the status pane says so; the
// refresh picks up what another writer put into a user's file.
TEST_F(WhereaboutsViewsTest, AutoRefreshPicksUpAnotherWritersChange) {
  test::WriteBytes(net_.Folder(1) + "/qor.ini", "[Environment]\r\nBordAutoUpdateSec=1\r\n");
  frame_->HandleWindowMessage(WM_RELOAD_SETTINGS, 0, 0);
  auto* pane = frame_->statusBar()->findChild<QLabel*>("bord_refresh_time");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->text(), "09:15:30 現在 (1秒毎に自動更新中)");
  test::WriteBytes(net_.Bord(3), WhereaboutsBytes("佐藤花子", "外出中", 0));
  EXPECT_TRUE(test::WaitFor([&] { return Cell(2, 1) == "外出中"; }, std::chrono::seconds(4)));
}

// Printing puts the column titles atop every page and goes on to the next page.
TEST_F(WhereaboutsViewsTest, PrintingPaginatesTheList) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  std::vector<std::pair<int, std::string>> users;
  for (int user = 1; user <= 120; ++user) users.push_back({user, "user" + std::to_string(user)});
  net_.WriteDisplayedUsers(1, users);
  ASSERT_TRUE(frame_->RunCommand(CQorBordView::kRefresh));
  const std::string pdf = net_.Path() + "/board.pdf";
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(view_->Print(&writer));
  }
  const std::string text = net_.Path() + "/board.txt";
  ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
  const std::string printed = test::ReadBytes(text);
  std::vector<std::string> pages;
  for (size_t start = 0, end; (end = printed.find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(printed.substr(start, end - start));
  }
  ASSERT_GE(pages.size(), 2u);
  for (const std::string& page : pages) EXPECT_NE(page.find("退社予定"), std::string::npos);
  EXPECT_NE(pages[0].find("user4 "), std::string::npos);
  EXPECT_NE(pages.back().find("user120 "), std::string::npos);
  EXPECT_NE(pages.back().find("Page " + std::to_string(pages.size())), std::string::npos);
}

class WhereaboutsEntryFormTest : public ::testing::Test {
 protected:
  void SetUp() override { test::App(); }

  // Opens the form for user 2 today, over a record with that return time.
  void Open(int hour, int minute) {
    net_.WriteDirectory({{1, "山田太郎"}, {2, "鈴木一郎"}});
    net_.Write(net_.Bord(2),
               WhereaboutsBytes("鈴木一郎", "外出", 0,
                                {{test::wb::kReturnHour, test::ByteAt(hour)},
                                 {test::wb::kReturnMinute, test::ByteAt(minute)}}),
               test::kTestMoment);
    std::string message;
    ASSERT_TRUE(entry_.Open(net_.Args("QorIBord", 1, {"002", "20250401"}), TextLineDestinationLists(),
                            &message));
    frame_ = std::make_unique<CQorFrame>(*FindProgram("QorIBord"), "");
    frame_->Create();
    CBordInputView::AddCommands(*frame_);
    view_ = new CBordInputView(*frame_, entry_);
    frame_->SetView(view_);
    view_->OnInitialUpdate();
  }
  template <class T>
  T* Control(int id) const {
    return test::FindControl<T>(*view_, id);
  }
  bool Checked(int id) const { return Control<QAbstractButton>(id)->isChecked(); }

  test::JapanClock clock_;
  test::WhereaboutsNet net_;
  WhereaboutsEntry entry_;
  std::unique_ptr<CQorFrame> frame_;
  CBordInputView* view_ = nullptr;
};

// The stored return time checks its hour and minute buttons, or その他 with the value.
TEST_F(WhereaboutsEntryFormTest, ReturnTimeChecksItsButtons) {
  const struct {
    int hour, minute;
    int hourButton;
    const char* otherHour;
    int minuteButton;
    const char* otherMinute;
  } cases[] = {
      {18, 30, 1034, "", 1044, ""},
      {7, 0, CBordInputView::kOtherHour, "7", 1038, ""},
      {12, 7, 1028, "", CBordInputView::kOtherMinute, "7"},
  };
  for (const auto& c : cases) {
    Open(c.hour, c.minute);
    EXPECT_TRUE(Checked(CBordInputView::kReturnPair));
    EXPECT_TRUE(Checked(c.hourButton)) << c.hour;
    EXPECT_EQ(Control<QLineEdit>(CBordInputView::kOtherHourEdit)->text(), c.otherHour);
    EXPECT_TRUE(Checked(c.minuteButton)) << c.minute;
    EXPECT_EQ(Control<QLineEdit>(CBordInputView::kOtherMinuteEdit)->text(), c.otherMinute);
    EXPECT_EQ(Control<QLabel>(CBordInputView::kReturnHour)->text(), QString::number(c.hour));
  }
}

// A button sets the time pair being edited; OK writes the labels' times and closes.
TEST_F(WhereaboutsEntryFormTest, ButtonsSetTheChosenPairAndOkWritesThem) {
  Open(18, 30);
  Control<QAbstractButton>(1024)->click();  // ８時
  Control<QAbstractButton>(CBordInputView::kReturnPair + 1)->click();  // 出社予定
  EXPECT_TRUE(Checked(CBordInputView::kOtherHour));  // arrival 0:00
  Control<QAbstractButton>(1027)->click();  // 11時
  Control<QAbstractButton>(1041)->click();  // 15分
  EXPECT_EQ(Control<QLabel>(CBordInputView::kReturnHour)->text(), "8");
  EXPECT_EQ(Control<QLabel>(CBordInputView::kArrivalHour)->text(), "11");
  EXPECT_EQ(Control<QLabel>(CBordInputView::kArrivalMinute)->text(), "15");
  ASSERT_TRUE(frame_->RunCommand(CBordInputView::kOk));
  const std::string written = test::ReadBytes(net_.Bord(2));
  EXPECT_EQ(written.substr(test::wb::kReturnHour, 2), "\x08\x1E");
  EXPECT_EQ(written.substr(test::wb::kArrivalHour, 2), "\x0B\x0F");
  EXPECT_EQ(written.substr(test::wb::kDestination, 4), Sjis("外出"));
}

// 行先登録 is offered only for a text the lists lack; it puts the text first in the target's
// own list and in the combo box.
TEST_F(WhereaboutsEntryFormTest, RegisteringADestinationPutsItFirst) {
  test::WriteBytes(net_.Path() + "/dest.qor", Sjis("本社\r\n"));
  Open(0, 0);
  auto* destination = Control<QComboBox>(CBordInputView::kDestination);
  auto* registerButton = Control<QPushButton>(CBordInputView::kRegister);
  destination->setEditText("本社");
  EXPECT_FALSE(registerButton->isEnabled());
  destination->setEditText("大阪");
  EXPECT_TRUE(registerButton->isEnabled());
  ASSERT_TRUE(frame_->RunCommand(CBordInputView::kRegister));
  EXPECT_FALSE(registerButton->isEnabled());
  EXPECT_EQ(destination->itemText(0), "大阪");
  EXPECT_EQ(TextLineDestinationLists().load(net_.Folder(2) + "/dest.qor"),
            std::vector<std::string>{"大阪"});
}

// The memo list of a user: the telephone memos of rcvlst.qor from the last to the first, the
// clicked one's details; closing keeps the widths and nothing else is written.
TEST(TelMemoListDlgTest, ListsTheUsersTelephoneMemosNewestFirst) {
  test::App();
  test::JapanClock clock;
  test::WhereaboutsNet net;
  auto record = [](uint8_t kind, uint8_t state, const std::string& caller, uint8_t request) {
    ListRecord memo;
    memo.kind = kind;
    memo.state = state;
    memo.type = 2;
    memo.peerName = "山田太郎";
    memo.title = caller;
    memo.telNumber = "03-1234-5678";
    memo.telRequest = request;
    memo.writtenTime = {2025, 4, 1, 9, 5, 0, 2, 90, 0};
    memo.secondTime = {2025, 4, 1, 10, 30, 0, 2, 90, 0};
    return memo.Pack().value();
  };
  net.Write(net.Folder(2) + "/rcvlst.qor",
            record(1, 1, "田中商事", 2) + record(2, 0, "件名", 0) + record(1, 0, "佐藤工業", 1),
            test::kTestMoment);
  const std::string settings = net.Write(net.Folder(1) + "/qor.ini", "", test::kTestMoment);
  CTelMemoListDlg dialog(net.Folder(2), settings);
  auto* list = test::FindControl<QTreeView>(dialog, CTelMemoListDlg::kList);
  ASSERT_EQ(list->model()->rowCount(), 2);
  const char* rows[][5] = {
      {"未読", "2025/04/01 09:05", "山田太郎様", "佐藤工業様から電話です", ""},
      {"受信", "2025/04/01 09:05", "山田太郎様", "田中商事様から電話です", "2025/04/01 10:30"},
  };
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 5; ++column) {
      EXPECT_EQ(list->model()->index(row, column).data().toString().toStdString(), rows[row][column]);
    }
  }
  // Real clicks: a click makes the row current before it selects it.
  test::ClickRow(*list, 0);
  EXPECT_EQ(test::FindControl<QLineEdit>(dialog, CTelMemoListDlg::kCaller)->text(), "佐藤工業");
  test::ClickRow(*list, 1);
  EXPECT_EQ(test::FindControl<QLineEdit>(dialog, CTelMemoListDlg::kCaller)->text(), "田中商事");
  EXPECT_EQ(test::FindControl<QLineEdit>(dialog, CTelMemoListDlg::kTelNumber)->text(), "03-1234-5678");
  EXPECT_EQ(test::FindControl<QLabel>(dialog, CTelMemoListDlg::kTakenBy)->text(), "山田太郎");
  for (int id : {1126, 1127, 1128}) {
    EXPECT_EQ(test::FindControl<QAbstractButton>(dialog, id)->isChecked(), id == 1127) << id;
    EXPECT_TRUE(test::FindControl<QAbstractButton>(dialog, id)->isEnabled()) << id;
  }
  // The next memo marks its own request; a click changes only what is shown.
  list->setCurrentIndex(list->model()->index(0, 0));
  for (int id : {1126, 1127, 1128}) {
    EXPECT_EQ(test::FindControl<QAbstractButton>(dialog, id)->isChecked(), id == 1126) << id;
  }
  test::FindControl<QAbstractButton>(dialog, 1128)->click();
  EXPECT_FALSE(test::FindControl<QAbstractButton>(dialog, 1126)->isChecked()) << "one mark at a time";
  const std::string listBytes = test::ReadBytes(net.Folder(2) + "/rcvlst.qor");
  dialog.done(QDialog::Accepted);
  EXPECT_EQ(test::ReadBytes(net.Folder(2) + "/rcvlst.qor"), listBytes);
  EXPECT_NE(test::ReadBytes(settings).find("[RcvTelList]\r\nRcvTelListPosi00=50\r\n"), std::string::npos)
      << test::ReadBytes(settings);
}

}  // namespace
}  // namespace qor
