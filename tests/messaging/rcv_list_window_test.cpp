// The received-items list's window in this process: the delete command and the log command
// on selected rows, answered as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "framework/widgets/qor_frame.h"
#include "framework/password_holder.h"
#include "framework/widgets/password_input_dialog.h"
#include "framework/widgets/qor_app_t.h"
#include "messaging/lists/widgets/rcv_list_doc.h"
#include "messaging/lists/widgets/rcv_list_view.h"
#include "messaging/support/item_bytes.h"
#include "messaging/support/list_window_harness.h"
#include "messaging/support/mail_test_support.h"
#include "platform/message_box.h"
#include "platform/window_messages.h"
#include "messaging/support/when_shown.h"
#include "support/control_lookup.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/row_click.h"

namespace qor {
namespace {

using test::Exists;
using test::ItemBytes;
using test::ReadBytes;
using test::ShiftedBytes;
using test::WriteBytes;

class RcvListWindowTest : public ::testing::Test {
 protected:
  RcvListWindowTest() {
    test::App();
    test::WriteUserDirectory(net_.Path(), {test::TestUser(1, "me"), test::TestUser(2, "user")});
    WriteBytes(Own("rcvlst.qor"), Item(11, 2).Bytes() + Item(12, 3).Bytes() + Item(13, 2).Bytes());
  }
  ~RcvListWindowTest() override {
    unsetenv("QOR_UI_ANSWERS");
    ResetScriptedAnswers();
    if (!previousFolder_.empty() && chdir(previousFolder_.c_str()) != 0) ADD_FAILURE() << previousFolder_;
  }

  static ItemBytes Item(int b, int type) { return {0, 2, type, 2, "user", b, b, "title " + std::to_string(b)}; }
  std::string Own(const std::string& name) const { return net_ / ("001/" + name); }

  void Open(std::initializer_list<int> rows) {
    window_.Open(rows);
    view_ = window_.ViewWidget();
  }

  std::string previousFolder_ = std::filesystem::current_path().string();
  test::TempFolder net_;
  test::ListWindowHarness<CQorRcvListDoc, CQorRcvListView> window_{"QorRList", net_ / "001"};
  CQorRcvListView* view_ = nullptr;
};

// With the rows sorted by a column, the list hands back the records the user chose, in the
// order shown: their indexes in the loaded list (not the rows of the newest-first model), and
// copies of the records themselves.
TEST_F(RcvListWindowTest, TheChosenRowsAreHandedBackAsTheirRecordsInTheOrderShown) {
  Open({});
  view_->header()->sectionClicked(3);  // タイトル ascending: items 11, 12, 13
  std::vector<int> chosen;
  QObject::connect(view_, &CListViewEx::RowChosen, [&](int record) { chosen.push_back(record); });
  test::ClickRow(*view_, 0);
  EXPECT_EQ(chosen, std::vector<int>{0});
  view_->selectionModel()->select(view_->model()->index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(view_->SelectedRecords(), (std::vector<int>{0, 2}));
  std::vector<int> numbers;
  for (const ListRecord& record : view_->SelectedEntries<ListRecord>()) numbers.push_back(record.numberB);
  EXPECT_EQ(numbers, (std::vector<int>{11, 13}));
}

TEST_F(RcvListWindowTest, DeleteAsksThenDeletesTheSelectedItems) {
  test::MessageCapture boxes({MessageAnswer::kCancel, MessageAnswer::kOk});
  WriteBytes(Own("rcv0013.txt"), "body");
  Open({0, 2});  // items 13 and 11
  EXPECT_EQ(view_->StatusText(), QStringLiteral("未読 3 通　既読 0 通"));
  view_->OnDelete();
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")).size(), 3u * 256);
  view_->OnDelete();
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[1].caption, "ＭＯＲＵＫＡ　受信簿");
  EXPECT_EQ(boxes.Shown()[1].text, "削除しますか？");
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), Item(12, 3).Bytes());
  EXPECT_FALSE(Exists(Own("rcv0013.txt")));
  EXPECT_EQ(view_->StatusText(), QStringLiteral("未読 1 通　既読 0 通"));
}

// The log of a plain and a confidential item: the password is asked once for the export, and
// the confidential body goes in only when it was given.
TEST_F(RcvListWindowTest, LogAsksThePasswordForTheConfidentialBody) {
  test::MessageCapture boxes;
  WriteBytes(Own("rcv0012.txt"), ShiftedBytes("secret\r\n"));
  WriteBytes(Own("rcv0013.txt"), ShiftedBytes("plain\r\n"));
  ASSERT_TRUE(PasswordHolder().WritePasswordFile(Own("qor.qor"), "pw"));
  const std::string answers = net_ / "answers";
  // The file dialog's OK; the password dialog's OK on the empty text, its box, then Cancel.
  WriteBytes(answers, "OK\nOK\nOK\nCancel\n");
  setenv("QOR_UI_ANSWERS", answers.c_str(), 1);
  ResetScriptedAnswers();
  const std::string log = net_ / "maillog.txt";
  ASSERT_EQ(chdir(net_.Path().c_str()), 0);  // where the file dialog starts
  Open({0, 1});  // items 13 and 12
  view_->OnExportItemLog();
  const std::string text = ReadBytes(log);
  EXPECT_NE(text.find("plain\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  EXPECT_NE(text.find("title 12\r\n"), std::string::npos) << text;
  EXPECT_LT(text.find("title 12"), text.find("title 13"));  // the lower row first
}

// Opening every unread item while the list changes behind the password dialog (another PC of
// the user deleted item 11, and the focus coming back reloaded the list): each item opened is
// the one marked read, found again in the list as it now stands.
TEST_F(RcvListWindowTest, OpeningAllUnreadMarksTheOpenedItemsWhenTheListChangedMeanwhile) {
  test::MessageCapture boxes;
  ASSERT_TRUE(PasswordHolder().WritePasswordFile(Own("qor.qor"), "pw"));
  Open({});
  test::WhenShown<PasswordInputDialog>([this](PasswordInputDialog* dialog) {
    WriteBytes(Own("rcvlst.qor"), Item(12, 3).Bytes() + Item(13, 2).Bytes());
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(view_, &focusIn);
    test::FindControl<QLineEdit>(*dialog, PasswordInputDialog::kPasswordEdit)->setText("pw");
    dialog->accept();
  });
  view_->OnOpenAllUnread();
  const std::string list = ReadBytes(Own("rcvlst.qor"));
  ASSERT_EQ(list.size(), 2u * 256);
  EXPECT_EQ(list[0], 1) << "item 12";
  EXPECT_EQ(list[256], 1) << "item 13";
}

// Opening an item whose sender's list is out of form: while that box is open the sender
// withdraws an older item and the list is loaded anew. The opened item's row loses its state
// word, not the row that now stands at its old place.
TEST_F(RcvListWindowTest, TheOpenedRowIsFoundAgainAfterAReloadBehindTheSendersBox) {
  test::MessageCapture boxes;
  WriteBytes(Own("rcvlst.qor"), Item(21, 2).Bytes() + Item(22, 2).Bytes() + Item(23, 2).Bytes());
  WriteBytes(net_ / "002/sndlst.qor", std::string(300, '\0'));
  Open({});
  bool withdrawn = false;
  boxes.OnShown([&] {
    if (std::exchange(withdrawn, true)) return;
    WriteBytes(Own("rcvlst.qor"), ReadBytes(Own("rcvlst.qor")).substr(256));
    view_->OnRelayedMessage(WM_RELOAD_RECEIVED);
  });
  ASSERT_TRUE(view_->OpenReceivedItem(1));  // item 22
  ASSERT_TRUE(withdrawn);
  const QAbstractItemModel* rows = view_->model();
  ASSERT_EQ(rows->rowCount(), 2);
  EXPECT_EQ(rows->index(0, 3).data().toString(), QStringLiteral("title 23"));
  EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("未読"));
  EXPECT_EQ(rows->index(1, 0).data().toString(), QString());
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor"))[0], 1) << "item 22 read";
}

}  // namespace
}  // namespace qor
