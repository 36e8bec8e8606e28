// The board viewer's window in this process: its frame form, the shown post in the form, the
// deletion of a post and the printout, answered as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QLabel>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "boards/bbs/board_viewer.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "boards/bbs/widgets/qor_bbs_doc.h"
#include "boards/bbs/widgets/qor_bbs_view.h"
#include "boards/support/post_bytes.h"
#include "framework/list_sort_proxy.h"
#include "framework/list_window_model.h"
#include "framework/widgets/list_view_ex.h"
#include "framework/widgets/qor_app_t.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "platform/cp932_codec.h"
#include "platform/message_box.h"
#include "platform/window_messages.h"
#include "support/child_process.h"
#include "support/control_lookup.h"
#include "support/file_bytes.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/row_click.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"
#include "support/user_records.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::FindControl;
using test::Le16;
using test::ReadBytes;
using test::WriteBytes;

std::string Sjis(const std::string& utf8) { return Cp932Codec::Encode(utf8).value(); }

std::string Post(int number, int author, const std::string& title, int type = 2) {
  return test::PostBytes(number, author, {30, 15, 9, 1, 2, 125, 6, 59, 0}, Sjis(title), type);
}

std::string Attachment(const std::string& source, const std::string& title, const std::string& stored) {
  return Bytes(1024, {{1, Sjis(source)}, {261, Sjis(title)}, {312, stored}});
}

// The application object of a viewer for a test folder, without its event loop.
class TestApp : public CQorAppT<CQorBbsDoc> {
 public:
  explicit TestApp(const std::string& userFolder) : CQorAppT("QorBbs") {
    ParseConnectArgs("QorConnect 0 0 " + userFolder + " qor.ini login");
    LoadOwnUserRecord();
  }
};

// Users 001 and 002; boards 0 and 4; on board 4 post 11 by 001 and post 12 by 002.
class BbsWindowTest : public ::testing::Test {
 protected:
  BbsWindowTest() {
    test::App();
    net_.Write("regist.qor", test::PackedUser(1, "山田", "yamada") + test::PackedUser(2, "鈴木", "suzuki"));
    net_.Write("bbs/bbsttl.qor", Bytes(256, {{36, Le16({4})}, {76, Sjis("総務")}}));
    net_.Write("bbs/004/bbslst.qor", Post(11, 1, "会議") + Post(12, 2, "連絡", 3));
    // The author read his post when he posted it.
    ReadMarkBitmap marks;
    marks.Set(11);
    net_.Write("bbs/004/chk0001.chk", marks.Bytes());
  }

  void Open(const std::string& user = "001") {
    app_ = std::make_unique<TestApp>(net_ / user);
    frame_ = std::make_unique<CQorFrame>(app_->Program(), app_->Args().UserSettingsPath());
    ASSERT_TRUE(frame_->Create());
    CQorBbsView::AddCommands(*frame_, user == "000");
    document_ = std::make_unique<CQorBbsDoc>(app_->Context());
    document_->OnNewDocument();
    view_ = new CQorBbsView(*frame_, *document_);
    frame_->SetView(view_);
    view_->OnInitialUpdate();
    frame_->show();
  }
  void ChooseBoard(int index) { FindControl<QComboBox>(*view_, CQorBbsView::kBoardSelector)->setCurrentIndex(index); }
  // Selects a row of the list as shown (0: the newest post).
  void SelectRow(int row) {
    CListViewEx* list = view_->PostList();
    list->setCurrentIndex(list->model()->index(row, 0));
  }
  QString Cell(int row, int column) const {
    return view_->PostList()->model()->index(row, column).data().toString();
  }
  QString Counts() const {
    return frame_->statusBar()->findChild<QLabel*>(QString::fromUtf8(CQorBbsView::kCountsPane))->text();
  }
  std::string Board4(const std::string& name) const { return net_ / ("bbs/004/" + name); }
  // Another user's post 13 arrives on board 4 while another window is active; then the
  // viewer's window is activated again.
  void PostArrivesInTheBackground() {
    background_ = std::make_unique<QWidget>();
    background_->show();
    background_->activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return background_->isActiveWindow(); }));
    WriteBytes(Board4("bbslst.qor"), ReadBytes(Board4("bbslst.qor")) + Post(13, 2, "新規"));
    frame_->activateWindow();
  }

  test::JapanClock clock_;
  test::TempFolder net_;
  std::unique_ptr<TestApp> app_;
  // The frame and its view go before the document they show.
  std::unique_ptr<CQorBbsDoc> document_;
  std::unique_ptr<CQorFrame> frame_;
  CQorBbsView* view_ = nullptr;
  std::unique_ptr<QWidget> background_;
};

// Tool bar 128 for a user, 129 for the board administrator "000"; six status panes, the second
// with the counts.
TEST_F(BbsWindowTest, FrameFormOfAUserAndOfTheBoardAdministrator) {
  struct Case {
    std::string user;
    QStringList buttons;
  };
  for (const Case& c : std::vector<Case>{
           {"001", {"登録", "更新", "削除", "|", "未読", "管理", "メール", "|", "コピー(&C)", "|", "印刷(&P)...",
                    "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾍﾙﾌﾟ"}},
           {"000", {"削除", "|", "未読", "管理", "|", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾍﾙﾌﾟ"}},
       }) {
    SCOPED_TRACE(c.user);
    Open(c.user);
    QStringList buttons;
    for (QAction* action : frame_->ToolBar()->actions()) buttons << (action->isSeparator() ? "|" : action->text());
    EXPECT_EQ(buttons, c.buttons);
    // The text pane, the counts, then kana, caps, num and scroll lock.
    EXPECT_EQ(frame_->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 5);
    EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 0"));
    // "前" on the first board selects the last, "次" on the last the first.
    FindControl<QPushButton>(*view_, CQorBbsView::kPreviousBoard)->click();
    EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 2"));
    FindControl<QPushButton>(*view_, CQorBbsView::kNextBoard)->click();
    EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 0"));
    view_ = nullptr;
    frame_.reset();
    document_.reset();
  }
}

// A shown post loses 未読 in its row and fills the form; the author may update it while he is
// its only reader.
TEST_F(BbsWindowTest, AShownPostFillsTheFormAndIsMarkedRead) {
  WriteBytes(Board4("bbs0012.txt"), test::ShiftedBytes(Sjis("本日\r\n休みます")));
  WriteBytes(Board4("fil0012.lst"), Attachment("C:\\a\\予定.txt", "予定", "att0003.txt") +
                                        Attachment("C:\\a\\b.doc", "", "att0004.doc"));
  WriteBytes(Board4("bbs0011.chk"), Bytes(32, {{0, Le16({1, 125})}}));
  Open();
  ChooseBoard(1);
  EXPECT_EQ(Cell(0, 0), "未読");
  EXPECT_EQ(Cell(0, 1), "12");
  EXPECT_EQ(view_->PostList()->model()->index(0, 0).data(CListWindowModel::kFlagRole).toInt(), '1');
  SelectRow(0);
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_EQ(FindControl<CTextFileEdit>(*view_, CQorBbsView::kBody)->toPlainText(), QStringLiteral("本日\n休みます"));
  EXPECT_EQ(FindControl<QLabel>(*view_, CQorBbsView::kExpiry)->text(), QStringLiteral("有効期限："));
  auto* box = FindControl<QListWidget>(*view_, CQorBbsView::kAttachments);
  ASSERT_EQ(box->count(), 2);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->item(0)->text(), QStringLiteral("予定"));
  EXPECT_EQ(box->item(1)->text(), QStringLiteral("C:\\a\\b.doc"));
  // The attachment box stands below the expiry, the body below the box.
  const int top = QGuiApplication::primaryScreen()->geometry().width() <= 800 ? 145 : 205;
  auto* body = FindControl<CTextFileEdit>(*view_, CQorBbsView::kBody);
  EXPECT_EQ(box->geometry(), QRect(5, top, view_->width() - 71, 54));
  EXPECT_EQ(body->geometry().top(), top + 59);
  EXPECT_EQ(body->geometry().bottom(), view_->height() - 6);
  FindControl<QPushButton>(*view_, CQorBbsView::kSwitchNames)->click();
  EXPECT_EQ(box->item(0)->text(), QStringLiteral("C:\\a\\予定.txt"));
  EXPECT_EQ(ReadBytes(Board4("bbs0012.chk")).size(), 32u);
  EXPECT_FALSE(frame_->Action(CQorBbsView::kIdDeletePost)->isEnabled());
  EXPECT_FALSE(frame_->Action(CQorBbsView::kIdUpdatePost)->isEnabled());

  SelectRow(1);  // his own post, read by him alone
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(body->geometry().top(), top);
  EXPECT_TRUE(frame_->Action(CQorBbsView::kIdDeletePost)->isEnabled());
  EXPECT_TRUE(frame_->Action(CQorBbsView::kIdUpdatePost)->isEnabled());
  WriteBytes(Board4("bbs0011.chk"), Bytes(64, {{0, Le16({1, 125})}, {32, Le16({2, 125})}}));
  SelectRow(0);
  SelectRow(1);
  EXPECT_FALSE(frame_->Action(CQorBbsView::kIdUpdatePost)->isEnabled());

  // With every post read the search tells so and keeps the board.
  test::MessageCapture boxes;
  view_->OnNextUnread();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　掲示板");
  EXPECT_EQ(boxes.Shown()[0].text, "掲示板に未読はありません");
  EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 2"));
}

// 未読 on the last board with nothing unread reads every board anew, the shown one too: a post
// that arrived there meanwhile shows in the refilled rows.
TEST_F(BbsWindowTest, NextUnreadOnTheLastBoardShowsAPostThatArrivedThere) {
  Open();
  ChooseBoard(1);
  SelectRow(0);  // post 12; post 11 was read already
  WriteBytes(Board4("bbslst.qor"), ReadBytes(Board4("bbslst.qor")) + Post(13, 2, "新規"));
  test::MessageCapture boxes;
  view_->OnNextUnread();
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 3"));
  EXPECT_EQ(FindControl<QComboBox>(*view_, CQorBbsView::kBoardSelector)->currentIndex(), 1);
  ASSERT_EQ(view_->PostList()->model()->rowCount(), 3);
  EXPECT_EQ(Cell(0, 1), "13");
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_EQ(Cell(2, 1), "11");
  EXPECT_EQ(ReadBytes(Board4("bbs0013.chk")).size(), 32u);
}

// A column's first click sorts it descending, by text: 番号 9, 11, 10; the next click ascending.
TEST_F(BbsWindowTest, TheFirstClickOnAColumnSortsItsTextsDescending) {
  WriteBytes(Board4("bbslst.qor"), Post(9, 2, "a") + Post(10, 2, "b") + Post(11, 1, "会議"));
  Open();
  ChooseBoard(1);
  QHeaderView* header = view_->PostList()->header();
  auto numbers = [&] {
    QStringList shown;
    for (int row = 0; row < 3; ++row) shown << Cell(row, 1);
    return shown;
  };
  EXPECT_EQ(numbers(), (QStringList{"11", "10", "9"}));
  emit header->sectionClicked(1);
  EXPECT_EQ(numbers(), (QStringList{"9", "11", "10"}));
  emit header->sectionClicked(1);
  EXPECT_EQ(numbers(), (QStringList{"10", "11", "9"}));
}

// 未読 walks the rows as shown: sorted 10, 11, 12, 9 with 9 and 11 read, it goes up from 11
// to 10, not to 12 above 11 in the posts' own order.
TEST_F(BbsWindowTest, NextUnreadWalksTheSortedRowsAsShown) {
  WriteBytes(Board4("bbslst.qor"), Post(9, 2, "a") + Post(10, 2, "b") + Post(11, 1, "会議") + Post(12, 2, "c"));
  ReadMarkBitmap marks;
  marks.Set(9);
  marks.Set(11);
  WriteBytes(Board4("chk0001.chk"), marks.Bytes());
  Open();
  ChooseBoard(1);
  QHeaderView* header = view_->PostList()->header();
  emit header->sectionClicked(1);
  emit header->sectionClicked(1);
  ASSERT_EQ(Cell(1, 1), "11");
  SelectRow(1);
  view_->OnNextUnread();
  EXPECT_EQ(view_->Viewer().ShownPostNumber(), 10);
  EXPECT_EQ(view_->PostList()->currentIndex().row(), 0);
  EXPECT_EQ(Cell(0, 1), "10");
  EXPECT_EQ(Cell(2, 0), "未読");  // 12 is still unread
}

// WM_RELOAD_POST shows the selected post anew from its files; the rows stay until a reload.
TEST_F(BbsWindowTest, ReloadPostReadsTheShownPostAgain) {
  WriteBytes(Board4("bbs0011.txt"), test::ShiftedBytes(Sjis("前")));
  Open();
  ChooseBoard(1);
  SelectRow(1);
  WriteBytes(Board4("bbs0011.txt"), test::ShiftedBytes(Sjis("後")));
  WriteBytes(Board4("fil0011.lst"), Attachment("C:\\x.txt", "新", "att0001.txt"));
  WriteBytes(Board4("bbslst.qor"), ReadBytes(Board4("bbslst.qor")) + Post(13, 2, "新規"));
  frame_->HandleWindowMessage(WM_RELOAD_POST, 0, 0);
  EXPECT_EQ(FindControl<CTextFileEdit>(*view_, CQorBbsView::kBody)->toPlainText(), QStringLiteral("後"));
  EXPECT_EQ(FindControl<QListWidget>(*view_, CQorBbsView::kAttachments)->count(), 1);
  EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 2"));
}

// Another user's post that arrived while the window was in the background shows when the
// window is active again.
TEST_F(BbsWindowTest, ActivationReloadsAChangedBoard) {
  Open();
  ChooseBoard(1);
  PostArrivesInTheBackground();
  EXPECT_TRUE(test::WaitFor([&] { return Counts() == QStringLiteral("掲示板 2　掲示数 3"); })) << Counts().toStdString();
  EXPECT_EQ(Cell(0, 1), "13");
}

// A long board read from its end: when another program has appended a post before the older
// rows are drawn, scrolling to them shows no mix of the two lists; the window loads the
// board anew by itself.
TEST_F(BbsWindowTest, ScrollingToOlderRowsOfAChangedListLoadsTheBoardAnew) {
  std::string posts;
  for (int n = 1; n <= 300; ++n) posts += Post(n, 1, "掲示" + std::to_string(n));
  WriteBytes(Board4("bbslst.qor"), posts);
  Open();
  ChooseBoard(1);  // the day's purge writes the list anew
  fs::last_write_time(Board4("bbslst.qor"), fs::last_write_time(Board4("bbslst.qor")) - std::chrono::minutes(1));
  ChooseBoard(0);
  ChooseBoard(1);
  ASSERT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 300"));
  // Active already: no activation comes to notice the change.
  frame_->activateWindow();
  ASSERT_TRUE(test::WaitFor([&] { return frame_->isActiveWindow(); }));
  test::ChildProcess poster({QOR_TEST_BIN_DIR "/qor_append_posts", Board4(""), "2", "1"});
  ASSERT_EQ(poster.Wait(), 0);
  CListViewEx& list = *view_->PostList();
  list.scrollToBottom();
  list.viewport()->repaint();
  ASSERT_TRUE(test::WaitFor([&] { return Counts() == QStringLiteral("掲示板 2　掲示数 301"); })) << Counts().toStdString();
  EXPECT_EQ(Cell(0, 4), QStringLiteral("掲示 2 0"));
  EXPECT_EQ(Cell(300, 4), QStringLiteral("掲示1"));
}

// Only the user's choice of a row shows a post and marks it read: the list taking the focus
// by the keyboard, and the reload when the window is active again with the list focused,
// leave the read marks and the reader logs byte for byte; a click then marks the clicked post.
TEST_F(BbsWindowTest, NeitherTheFocusNorAReloadMarksAPostRead) {
  Open();
  ChooseBoard(1);
  const std::string marks = ReadBytes(Board4("chk0001.chk"));
  CListViewEx& list = *view_->PostList();
  auto* body = FindControl<CTextFileEdit>(*view_, CQorBbsView::kBody);
  test::TabInto(list);
  EXPECT_EQ(ReadBytes(Board4("chk0001.chk")), marks);
  EXPECT_FALSE(fs::exists(Board4("bbs0012.chk")));
  EXPECT_EQ(Cell(0, 0), "未読");
  EXPECT_TRUE(list.selectionModel()->selectedRows().isEmpty());

  PostArrivesInTheBackground();
  ASSERT_TRUE(test::WaitFor([&] { return Counts() == QStringLiteral("掲示板 2　掲示数 3"); }));
  ASSERT_TRUE(test::WaitFor([&] { return list.hasFocus(); }));
  EXPECT_EQ(ReadBytes(Board4("chk0001.chk")), marks);
  EXPECT_FALSE(fs::exists(Board4("bbs0013.chk")));
  EXPECT_FALSE(fs::exists(Board4("bbs0012.chk")));
  EXPECT_EQ(Cell(0, 0), "未読");
  EXPECT_EQ(body->toPlainText(), QString());

  test::ClickRow(list, 0);
  EXPECT_EQ(view_->Viewer().ShownPostNumber(), 13);
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_EQ(ReadBytes(Board4("bbs0013.chk")).size(), 32u);
  EXPECT_NE(ReadBytes(Board4("chk0001.chk")), marks);
}

// 保存 copies the stored copy beside the list (not the file the source path names) to the
// file chosen, offered under the source's name.
TEST_F(BbsWindowTest, SavingAnAttachmentCopiesItsStoredCopy) {
  WriteBytes(Board4("fil0012.lst"), Attachment("C:\\a\\予定.txt", "予定", "C:\\x\\att0003.txt"));
  WriteBytes(Board4("att0003.txt"), "stored copy");
  const std::string answers = net_ / "answers";
  WriteBytes(answers, "OK\n");
  setenv("QOR_UI_ANSWERS", answers.c_str(), 1);
  ResetScriptedAnswers();
  const fs::path previous = fs::current_path();
  fs::create_directories(net_ / "saved");
  fs::current_path(net_ / "saved");  // where the file dialog starts
  Open();
  ChooseBoard(1);
  SelectRow(0);
  auto* box = FindControl<QListWidget>(*view_, CQorBbsView::kAttachments);
  auto* save = FindControl<QPushButton>(*view_, CQorBbsView::kSave);
  EXPECT_FALSE(save->isEnabled());
  box->setCurrentRow(0);
  EXPECT_TRUE(save->isEnabled());
  save->click();
  fs::current_path(previous);
  unsetenv("QOR_UI_ANSWERS");
  ResetScriptedAnswers();
  EXPECT_EQ(ReadBytes(net_ / "saved/予定.txt"), "stored copy");
}

// Deleting his post after the question: the list keeps the other record byte for byte, the
// post's files and stored copies go, a file its attachment list names elsewhere stays.
TEST_F(BbsWindowTest, DeletingAPostRemovesItsRecordAndFiles) {
  const std::string boards = ReadBytes(net_ / "bbs/bbsttl.qor");
  WriteBytes(Board4("bbs0011.txt"), test::ShiftedBytes("body"));
  WriteBytes(Board4("bbs0011.chk"), Bytes(32, {{0, Le16({1, 125})}}));
  WriteBytes(Board4("fil0011.lst"), Attachment("C:\\a.txt", "a", "C:\\x\\att0001.txt") +
                                        Attachment("C:\\b", "b", "../bbsttl.qor"));
  WriteBytes(Board4("att0001.txt"), "copy");
  WriteBytes(Board4("bbs0012.txt"), test::ShiftedBytes("other"));
  Open();
  ChooseBoard(1);
  SelectRow(1);
  const std::vector<std::string> before = test::ListFolder(Board4(""));
  test::MessageCapture boxes({MessageAnswer::kCancel, MessageAnswer::kOk});
  view_->OnDeletePost();
  EXPECT_EQ(test::ListFolder(Board4("")), before);
  view_->OnDeletePost();
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[1].caption, "ＭＯＲＵＫＡ　掲示板");
  EXPECT_EQ(boxes.Shown()[1].text, "削除しますか？");
  EXPECT_EQ(ReadBytes(Board4("bbslst.qor")), Post(12, 2, "連絡", 3));
  for (const char* gone : {"bbs0011.txt", "bbs0011.chk", "fil0011.lst", "att0001.txt", "SaveFile.Sav", "bbslst.loc"}) {
    EXPECT_FALSE(fs::exists(Board4(gone))) << gone;
  }
  EXPECT_EQ(ReadBytes(net_ / "bbs/bbsttl.qor"), boards);
  EXPECT_EQ(ReadBytes(Board4("bbs0012.txt")), test::ShiftedBytes("other"));
  EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 1"));
  EXPECT_EQ(Cell(0, 1), "12");
  EXPECT_FALSE(frame_->Action(CQorBbsView::kIdDeletePost)->isEnabled());
}

// A reload while the question is open (the window came to the front): the rows moved, and the
// post that now stands at the asked index is not deleted.
TEST_F(BbsWindowTest, AReloadDuringTheQuestionDeletesNoOtherPost) {
  Open();
  ChooseBoard(1);
  SelectRow(1);  // post 11, his own
  const std::string list = Post(10, 1, "前の") + Post(11, 1, "会議") + Post(12, 2, "連絡", 3);
  SetMessagePresenter([&](const MessageRequest&) {
    WriteBytes(Board4("bbslst.qor"), list);
    view_->OnBoardSelChange();
    return MessageAnswer::kOk;
  });
  view_->OnDeletePost();
  SetMessagePresenter(nullptr);
  EXPECT_EQ(ReadBytes(Board4("bbslst.qor")), list);
  EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 3"));
}

// A board locked by another viewer: the time-over message for the lock and nothing changed.
TEST_F(BbsWindowTest, ALockedBoardTellsTheTimeOverAndKeepsThePost) {
  Open();
  ChooseBoard(1);
  WriteBytes(Board4("bbslst.loc"), "002");
  const std::string list = ReadBytes(Board4("bbslst.qor"));
  SelectRow(1);
  test::MessageCapture boxes({MessageAnswer::kOk, MessageAnswer::kOk});
  view_->OnDeletePost();
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"削除しますか？", Board4("bbslst.loc") + " タイムオーバ！！"}));
  EXPECT_EQ(ReadBytes(Board4("bbslst.qor")), list);
  EXPECT_EQ(ReadBytes(Board4("bbslst.loc")), "002");
  EXPECT_EQ(Counts(), QStringLiteral("掲示板 2　掲示数 2"));
}

// The printout continues the body from page to page; a short body takes one page.
TEST_F(BbsWindowTest, PrintingPaginatesTheBody) {
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\r\n";
  WriteBytes(Board4("bbs0011.txt"), test::ShiftedBytes(lines));
  WriteBytes(Board4("bbs0012.txt"), test::ShiftedBytes("one line"));
  Open();
  ChooseBoard(1);
  auto pages = [&](int row) {
    SelectRow(row);
    const std::string pdf = net_ / "post.pdf";
    {
      QPdfWriter writer(QString::fromStdString(pdf));
      EXPECT_TRUE(view_->PrintPost(&writer));
    }
    const std::string bytes = ReadBytes(pdf);
    int count = 0;
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
      if (bytes.compare(at, 12, "/Type /Pages") != 0) ++count;
    }
    return count;
  };
  EXPECT_EQ(pages(0), 1);
  EXPECT_GT(pages(1), 1);
}

}  // namespace
}  // namespace qor
