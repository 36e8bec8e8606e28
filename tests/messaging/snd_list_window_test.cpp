// The sent-items list's window in this process: its rows and counts, its reloads, deleting
// and withdrawing as a user answers, opening the viewers, the log and the printout.
#include <gtest/gtest.h>

#include <QAction>
#include <QFocusEvent>
#include <QToolBar>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTimer>
#include <QMouseEvent>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <sstream>

#include "framework/list_window_model.h"
#include "framework/widgets/qor_frame.h"
#include "messaging/lists/widgets/snd_list_doc.h"
#include "messaging/lists/widgets/snd_list_view.h"
#include "messaging/support/item_bytes.h"
#include "messaging/support/list_window_harness.h"
#include "messaging/support/mail_test_support.h"
#include "platform/message_box.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"

namespace qor {
namespace {

using test::Exists;
using test::ItemBytes;
using test::ReadBytes;
using test::ShiftedBytes;
using test::WriteBytes;
using test::WaitFor;

constexpr const char* kCaption = "ＭＯＲＵＫＡ　送信簿";

class SndListWindowTest : public ::testing::Test {
 protected:
  SndListWindowTest() { WriteBytes(Peer("rcvlst.qor"), ""); }
  ~SndListWindowTest() override {
    unsetenv("QOR_UI_ANSWERS");
    unsetenv("QOR_TEST_VIEWER_LOG");
    ResetScriptedAnswers();
    if (chdir(previousFolder_.c_str()) != 0) ADD_FAILURE() << previousFolder_;
  }

  // A sent item to user 2 (number A, number B = A + 20).
  static ItemBytes Sent(int a, int state = 0, int type = 2, int kind = 2) {
    return {state, kind, type, 2, "user", a, a + 20, "title " + std::to_string(a)};
  }
  // User 2's copy of it.
  static ItemBytes Copy(ItemBytes item) {
    item.peer = 1;
    item.name = "me";
    return item;
  }
  std::string Own(const std::string& name) const { return net_ / ("001/" + name); }
  std::string Peer(const std::string& name) const { return net_ / ("002/" + name); }
  void Script(const std::string& answers) {
    const std::string file = net_ / "answers";
    WriteBytes(file, answers);
    setenv("QOR_UI_ANSWERS", file.c_str(), 1);
    ResetScriptedAnswers();
  }

  void Open(std::initializer_list<int> rows = {}) {
    window_.Open(rows);
    frame_ = window_.Frame();
    document_ = window_.Document();
    view_ = window_.ViewWidget();
  }
  QString Cell(int row, int column) const { return view_->model()->index(row, column).data().toString(); }
  char Flag(int row) const {
    return static_cast<char>(view_->model()->index(row, 0).data(CListWindowModel::kFlagRole).toInt());
  }

  std::string previousFolder_ = std::filesystem::current_path().string();
  test::TempFolder net_;
  // The user directory before the application object, which reads the own record from it.
  bool usersWritten_ = [this] {
    test::App();
    test::WriteUserDirectory(net_.Path(), {test::TestUser(1, "me"), test::TestUser(2, "user")});
    return true;
  }();
  test::ListWindowHarness<CQorSndListDoc, CQorSndListView> window_{"QorSList", net_ / "001"};
  CQorFrame* frame_ = nullptr;
  CQorSndListDoc* document_ = nullptr;
  CQorSndListView* view_ = nullptr;
};

// The rows newest first with the recipient's state, the counts by state; ConfidentialColor
// read again on WM_RELOAD_SETTINGS flags the confidential row; WM_RELOAD_SENT and the focus
// after a change read the file anew.
TEST_F(SndListWindowTest, RowsCountsAndReloads) {
  ItemBytes memo = Sent(2, 1, 0, 1);
  memo.readTime = test::kItemReadAt;
  WriteBytes(Own("sndlst.qor"), Sent(1).Bytes() + memo.Bytes() + Sent(3, 2, 3).Bytes());
  Open();
  const QStringList expected[] = {
      {"削除", "2024/06/15 09:30", "user様", "title 3", ""},
      {"受信", "2024/06/15 09:30", "user様", "title 2様から電話です", "2025/04/01 09:15"},
      {"未読", "2024/06/15 09:30", "user様", "title 1", ""},
  };
  ASSERT_EQ(view_->model()->rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Cell(row, c), expected[row][c]) << row << "/" << c;
    EXPECT_EQ(Flag(row), '0') << row;
  }
  EXPECT_EQ(view_->StatusText(), QStringLiteral("未読 1 通　受信 1 通　削除 1 通"));

  WriteBytes(Own("qor.ini"), "[Environment]\r\nConfidentialColor=1\r\n");
  view_->OnRelayedMessage(WM_RELOAD_SETTINGS);
  EXPECT_EQ(Flag(0), '1');
  EXPECT_EQ(Flag(1), '0');

  WriteBytes(Own("sndlst.qor"), ReadBytes(Own("sndlst.qor")) + Sent(4).Bytes());
  view_->OnRelayedMessage(WM_RELOAD_SENT);
  EXPECT_EQ(Cell(0, 3), "title 4");
  EXPECT_EQ(view_->StatusText(), QStringLiteral("未読 2 通　受信 1 通　削除 1 通"));

  WriteBytes(Own("sndlst.qor"), ReadBytes(Own("sndlst.qor")) + Sent(5).Bytes());
  QFocusEvent focus(QEvent::FocusIn);
  QCoreApplication::sendEvent(view_, &focus);
  EXPECT_EQ(Cell(0, 3), "title 5");
  EXPECT_EQ(view_->model()->rowCount(), 5);
}

// The tool bar holds 削除, ログ and print before the about button; 削除 and ログ wait for a
// selection.
TEST_F(SndListWindowTest, ToolBarOrderAndEnabling) {
  WriteBytes(Own("sndlst.qor"), Sent(1).Bytes());
  Open();
  QStringList tools;
  for (QAction* action : frame_->ToolBar()->actions()) {
    if (!action->isSeparator()) tools << action->objectName();
  }
  EXPECT_EQ(tools, (QStringList{"32772", "32771", "57607", "57664", "57669"}));
  EXPECT_FALSE(frame_->Action(32772)->isEnabled());
  view_->selectionModel()->select(view_->model()->index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_TRUE(frame_->Action(32772)->isEnabled() && frame_->Action(32771)->isEnabled());
}

// Deleting one item as the user answers: the own record and its files go in every case; an
// unread one is withdrawn from its recipient only on Yes and only while still unread there;
// a list that cannot be rewritten keeps its rows and is told.
TEST_F(SndListWindowTest, DeleteAsksAndWithdrawsAsAnswered) {
  const std::string question = "送信先のメールも削除しますか？\n送信先：user\nタイトル：title 1";
  const std::string refused = "送信先でメールを読まれたので、削除できませんでした";
  ItemBytes readThere = Copy(Sent(1));
  readThere.state = 1;
  const struct Case {
    const char* name;
    ItemBytes own;
    ItemBytes there;
    std::deque<MessageAnswer> answers;
    std::vector<std::string> texts;
    bool withdrawn;
  } cases[] = {
      {"read", Sent(1, 1), readThere, {MessageAnswer::kOk}, {"削除しますか？"}, false},
      {"yes", Sent(1), Copy(Sent(1)), {MessageAnswer::kOk, MessageAnswer::kYes}, {"削除しますか？", question}, true},
      {"no", Sent(1), Copy(Sent(1)), {MessageAnswer::kOk, MessageAnswer::kNo}, {"削除しますか？", question}, false},
      {"read meanwhile", Sent(1), readThere, {MessageAnswer::kOk, MessageAnswer::kYes},
       {"削除しますか？", question, refused}, false},
  };
  for (const Case& c : cases) {
    WriteBytes(Own("sndlst.qor"), c.own.Bytes() + Sent(2, 1).Bytes());
    WriteBytes(Own("snd0001.txt"), ShiftedBytes("body"));
    WriteBytes(Own("sfl0001.lst"), "");
    WriteBytes(Peer("rcvlst.qor"), c.there.Bytes());
    WriteBytes(Peer("rcv0021.txt"), ShiftedBytes("body"));
    test::MessageCapture boxes(c.answers);
    Open({1});
    view_->OnDelete();
    EXPECT_EQ(boxes.Texts(), c.texts) << c.name;
    // The window's own questions; the refusal is the application's box.
    for (size_t i = 0; i < boxes.Shown().size() && i < 2; ++i) EXPECT_EQ(boxes.Shown()[i].caption, kCaption) << c.name;
    EXPECT_EQ(ReadBytes(Own("sndlst.qor")), Sent(2, 1).Bytes()) << c.name;
    EXPECT_FALSE(Exists(Own("snd0001.txt")) || Exists(Own("sfl0001.lst"))) << c.name;
    EXPECT_EQ(ReadBytes(Peer("rcvlst.qor")), c.withdrawn ? "" : c.there.Bytes()) << c.name;
    EXPECT_EQ(Exists(Peer("rcv0021.txt")), !c.withdrawn) << c.name;
    EXPECT_EQ(view_->model()->rowCount(), 1) << c.name;
    EXPECT_EQ(view_->StatusText(), QStringLiteral("未読 0 通　受信 1 通　削除 0 通")) << c.name;
  }

  // sndlst.loc held by another deletion: its timeout is told, the rows stay and unmarked.
  const std::string list = Sent(1).Bytes();
  WriteBytes(Own("sndlst.qor"), list);
  test::MessageCapture boxes({MessageAnswer::kOk});
  Open({0});
  WriteBytes(Own("sndlst.loc"), "002");
  view_->OnDelete();
  ASSERT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts()[1], Own("sndlst.loc") + " タイムオーバ！！");
  EXPECT_EQ(ReadBytes(Own("sndlst.qor")), list);
  EXPECT_EQ(view_->model()->rowCount(), 1);
  EXPECT_EQ(document_->Store().Items().GetAt(0).deleteMark, 0);
}

// A send appended after the list was loaded survives the deletion and shows at once.
TEST_F(SndListWindowTest, DeletionKeepsASendAppendedSinceTheLoad) {
  WriteBytes(Own("sndlst.qor"), Sent(1, 1).Bytes() + Sent(2, 1).Bytes());
  test::MessageCapture boxes({MessageAnswer::kOk});
  Open({1});  // item 1
  WriteBytes(Own("sndlst.qor"), ReadBytes(Own("sndlst.qor")) + Sent(3).Bytes());
  view_->OnDelete();
  EXPECT_EQ(ReadBytes(Own("sndlst.qor")), Sent(2, 1).Bytes() + Sent(3).Bytes());
  ASSERT_EQ(view_->model()->rowCount(), 2);
  EXPECT_EQ(Cell(0, 3), "title 3");
  EXPECT_EQ(view_->StatusText(), QStringLiteral("未読 1 通　受信 1 通　削除 0 通"));
}

// While one of the window's questions is open the list may be loaded anew (a send relayed, the
// focus coming back): the answer then acts on the items that were selected, not on whatever
// stands in their rows now.
TEST_F(SndListWindowTest, AReloadWhileAQuestionIsOpenKeepsTheSelectedItems) {
  const std::string withdrawal = "送信先のメールも削除しますか？\n送信先：user\nタイトル：title ";
  const struct Case {
    const char* name;
    std::string question;  // the text during which the list is loaded anew
    bool byFocus;          // the focus coming back, else WM_RELOAD_SENT after a new send
  } cases[] = {
      {"delete question, new send", "削除しますか？", false},
      {"withdrawal question, focus back", withdrawal + "2", true},
  };
  for (const Case& c : cases) {
    WriteBytes(Own("sndlst.qor"), Sent(1).Bytes() + Sent(2).Bytes() + Sent(3, 1).Bytes());
    WriteBytes(Peer("rcvlst.qor"), Copy(Sent(1)).Bytes() + Copy(Sent(2)).Bytes());
    std::vector<std::string> texts;
    bool reloaded = false;
    SetMessagePresenter([&](const MessageRequest& request) {
      texts.push_back(request.text);
      if (!reloaded && request.text == c.question) {
        reloaded = true;
        if (c.byFocus) {
          QFocusEvent focus(QEvent::FocusIn);
          QCoreApplication::sendEvent(view_, &focus);
        } else {
          WriteBytes(Own("sndlst.qor"), ReadBytes(Own("sndlst.qor")) + Sent(4).Bytes());
          view_->OnRelayedMessage(WM_RELOAD_SENT);
        }
      }
      return request.buttons == MessageButtons::kYesNo ? MessageAnswer::kYes : MessageAnswer::kOk;
    });
    Open({1, 2});  // items 2 and 1
    view_->OnDelete();
    SetMessagePresenter(nullptr);
    EXPECT_TRUE(reloaded) << c.name;
    EXPECT_EQ(texts, (std::vector<std::string>{"削除しますか？", withdrawal + "2", withdrawal + "1"})) << c.name;
    EXPECT_EQ(ReadBytes(Own("sndlst.qor")), Sent(3, 1).Bytes() + (c.byFocus ? "" : Sent(4).Bytes())) << c.name;
    EXPECT_EQ(ReadBytes(Peer("rcvlst.qor")), "") << c.name;
    EXPECT_EQ(view_->model()->rowCount(), c.byFocus ? 1 : 2) << c.name;
  }
}

// A double click with three rows selected starts a viewer for each, from the lowest row up:
// QorSMail for a mail, QorSTel for a telephone memo, with number A; Cancel at a confidential
// row's password skips that row only.
TEST_F(SndListWindowTest, DoubleClickOpensEverySelectedRowFromTheLast) {
  WriteBytes(Own("sndlst.qor"), Sent(1, 0, 3).Bytes() + Sent(2, 1, 0, 1).Bytes() + Sent(3, 0, 3).Bytes());
  const std::string log = net_ / "viewers.log";
  setenv("QOR_TEST_VIEWER_LOG", log.c_str(), 1);
  Script("Cancel\nOK\n");  // the first password asked (the lowest row's) is cancelled
  Open();
  frame_->resize(600, 400);
  frame_->show();
  const QRect top = view_->visualRect(view_->model()->index(0, 3));
  const QRect bottom = view_->visualRect(view_->model()->index(2, 3));
  // A click on the top row, then a double click on the bottom one with Shift held.
  auto mouse = [&](QEvent::Type type, const QRect& at, Qt::KeyboardModifiers modifiers) {
    const QPointF point = at.center();
    QMouseEvent event(type, point, view_->viewport()->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
    QApplication::sendEvent(view_->viewport(), &event);
  };
  mouse(QEvent::MouseButtonPress, top, Qt::NoModifier);
  mouse(QEvent::MouseButtonRelease, top, Qt::NoModifier);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    mouse(type, bottom, Qt::ShiftModifier);
  }
  auto line = [&](const char* program, int a) {
    return std::string(program) + " QorConnect 0 " + std::to_string(frame_->Handle()) + " " + (net_ / "001") +
           " qor.ini " + std::to_string(a) + " login1";
  };
  std::vector<std::string> expected = {line("QorSMail", 3), line("QorSTel", 2)};
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> started;
  EXPECT_TRUE(WaitFor([&] {
    started.clear();
    std::istringstream text(ReadBytes(log));
    for (std::string l; std::getline(text, l);) started.push_back(l);
    std::sort(started.begin(), started.end());
    return started == expected;
  })) << ReadBytes(log);
  EXPECT_EQ(ReadBytes(Own("sndlst.qor")).size(), 3u * 256);
}

// The log of the selected items in the sent form: the dialog's title, "【送信】" and "様へ",
// the body of number A; a send loaded while the file dialog is open changes nothing in it.
TEST_F(SndListWindowTest, LogWritesTheSentForm) {
  WriteBytes(Own("sndlst.qor"), Sent(1).Bytes() + Sent(2).Bytes());
  WriteBytes(Own("snd0002.txt"), ShiftedBytes("second\r\n"));
  Script("OK\n");
  ASSERT_EQ(chdir(net_.Path().c_str()), 0);  // where the file dialog starts
  Open({0});
  // Runs while the file dialog is open, before its scripted answer.
  QTimer::singleShot(0, view_, [&] {
    WriteBytes(Own("sndlst.qor"), ReadBytes(Own("sndlst.qor")) + Sent(3).Bytes());
    view_->OnRelayedMessage(WM_RELOAD_SENT);
  });
  view_->OnExportItemLog();
  EXPECT_EQ(view_->model()->rowCount(), 3);
  EXPECT_EQ(ReadBytes(net_ / "maillog.txt"),
            std::string(80, '-') + "\r\n\x81\x79\x91\x97\x90\x4d\x81\x7a" /* 【送信】 */ "2024/06/15 09:30\tuser"
                "\x97\x6c\x82\xd6" /* 様へ */ "\ttitle 2\r\nsecond\r\n\r\n");
}

// A long list prints on every page it takes, each row once, its columns apart.
TEST_F(SndListWindowTest, PrintsEveryPageOfALongList) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  std::string list;
  for (int a = 1; a <= 150; ++a) list += Sent(a, a % 3).Bytes();
  WriteBytes(Own("sndlst.qor"), list);
  Open();
  const std::string pdf = net_ / "list.pdf";
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(view_->PrintList(&writer));
  }
  const std::string text = net_ / "list.txt";
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
  const QStringList pages = QString::fromStdString(ReadBytes(text)).split(QChar('\f'), Qt::SkipEmptyParts);
  ASSERT_GT(pages.size(), 1);
  std::vector<int> printed(151, 0);
  const QRegularExpression row(QStringLiteral("(未読|受信|削除) {2,}2024/06/15 09:30 {2,}user様 {2,}title (\\d+)"));
  for (qsizetype p = 0; p < pages.size(); ++p) {
    // The title's full-width blanks come out of the PDF as blanks.
    EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("ＭＯＲＵＫＡ\\s+送信簿\\s+：")))) << p;
    EXPECT_TRUE(pages[p].contains(QStringLiteral("状態")) && pages[p].contains(QStringLiteral("タイトル"))) << p;
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
    for (auto it = row.globalMatch(pages[p]); it.hasNext();) ++printed[static_cast<size_t>(it.next().captured(2).toInt())];
  }
  for (int a = 1; a <= 150; ++a) EXPECT_EQ(printed[static_cast<size_t>(a)], 1) << a;
}

}  // namespace
}  // namespace qor
