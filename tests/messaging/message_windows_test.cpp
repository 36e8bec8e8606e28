// The forms of the message sender, the received-message viewer and the telephone memo
// sender, driven through their controls in the test's own process: what they write, what
// they tell, and when they close.
#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include "framework/command_ids.h"
#include "framework/widgets/qor_frame.h"
#include "main/arrival_checks.h"
#include "messaging/cp932_texts.h"
#include "messaging/message/widgets/qor_msg_doc.h"
#include "messaging/message/widgets/qor_msg_view.h"
#include "messaging/message/widgets/qor_rcv_msg_doc.h"
#include "messaging/message/widgets/qor_rcv_msg_view.h"
#include "messaging/message/widgets/user_list_box.h"
#include "messaging/common/widgets/address_book_dlg.h"
#include "messaging/support/mail_test_support.h"
#include "messaging/support/when_shown.h"
#include "messaging/telmemo/widgets/qor_tel_memo_doc.h"
#include "messaging/telmemo/widgets/qor_tel_memo_view.h"
#include "messaging/user_folders.h"
#include "platform/message_box.h"
#include "platform/window_registration.h"
#include "support/control_lookup.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace qor {
namespace {

using test::FindControl;
using test::ReadBytes;
using test::RecordBytes;
using test::Shifted;
using test::WriteBytes;
using namespace test::cp932;

constexpr const char* kMsgTitle = "ＭＯＲＵＫＡ　メッセージ送信";
constexpr const char* kTelTitle = "ＭＯＲＵＫＡ　電話メモ送信";

// A program's frame with its document and view, as the application object puts them
// together; the document outlives the frame and its view.
template <class Doc, class View>
class Window {
 public:
  Window(const char* program, const ConnectArgs& args, const UserRecord& own)
      : context_(program, args, own),
        doc_(context_),
        frame_(std::make_unique<CQorFrame>(*FindProgram(program), args.UserSettingsPath())) {
    EXPECT_TRUE(frame_->Create());
    // As the application object adds it before the view.
    frame_->AddCommand(kIdFilePrintSetup, QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)..."));
    frame_->SetDocumentTitle(doc_.Title());
    view_ = new View(frame_.get(), &doc_);
    frame_->SetView(view_);
    view_->OnInitialUpdate();
    frame_->show();
  }
  CQorFrame& Frame() { return *frame_; }
  Doc& Document() { return doc_; }
  View& ViewWidget() { return *view_; }
  template <class T>
  T* Control(int id) { return FindControl<T>(*frame_, id); }
  // The frame closed itself (after a send that reached everyone); the close is posted.
  bool ClosesItself(std::chrono::milliseconds wait = std::chrono::seconds(3)) {
    return test::WaitFor([this] { return frame_->IsClosed(); }, wait);
  }

 private:
  test::TestContext context_;
  Doc doc_;
  std::unique_ptr<CQorFrame> frame_;
  View* view_;
};

using MsgWindow = Window<CQorMsgDoc, CQorMsgView>;
using RcvMsgWindow = Window<CQorRcvMsgDoc, CQorRcvMsgView>;
using TelWindow = Window<CQorTelMemoDoc, CQorTelMemoView>;

// 受付 (1), 山田 (2) and 田中 (3) on one network folder; it is 09:05:30 on 2025-04-01.
class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    setenv("QOR_WINDIR", win_.Path().c_str(), 1);
    WriteBytes(net_ / "regist.qor", test::PackedUser(1, "受付", "uketsuke") +
                                        test::PackedUser(2, "山田", "yamada") +
                                        test::PackedUser(3, "田中", "tanaka"));
    for (int user : {1, 2, 3}) {
      net_.Make(user);
      LogIn(user);
    }
  }
  void TearDown() override { unsetenv("QOR_WINDIR"); }

  void LogIn(int user) const { WriteBytes(File(user, "login.qor"), ""); }
  std::string File(int user, const std::string& name) const { return net_.File(user, name); }

  ConnectArgs Args(int user, int recipient = 0) const {
    ConnectArgs args;
    args.mainWindow = static_cast<int>(main_.Handle());
    args.userFolder = net_.Folder(user) + "/";
    args.iniName = "qor.ini";
    args.recipientNumber = recipient;
    args.loginName = "login" + std::to_string(user);
    return args;
  }
  static UserRecord User(int number, const char* name) { return test::TestUser(number, name); }

  // Types the message and sends it with the send command; false when it was disabled.
  static bool Send(MsgWindow& window, const QString& text) {
    window.Control<QPlainTextEdit>(CQorMsgView::kMessage)->setPlainText(text);
    return window.Frame().RunCommand(CQorMsgView::kIdSend);
  }

  static std::string MessageBytes(const std::string& name, const std::string& text) {
    return Shifted(MessageHeader("09:05", name) + text + "\r\n");
  }

  test::FixedLocalTime at_{2025, 4, 1, 9, 5, 30};
  test::UserFolders net_;
  test::TempFolder win_;
  WindowRegistration main_{"QorMain"};
};

// The send command needs a recipient and a text; a send that reached the one recipient
// writes the message file in exact bytes and closes the window.
TEST_F(MessageWindowTest, MessageToOneColleagueIsWrittenInExactBytesAndTheWindowCloses) {
  test::MessageCapture boxes;
  MsgWindow window("QorMsg", Args(1), User(1, "受付"));
  auto* list = window.Control<CUserListBox>(CQorMsgView::kRecipientList);
  ASSERT_EQ(list->model()->rowCount(), 3);
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), "山田");
  EXPECT_FALSE(Send(window, "了解")) << "nobody selected";
  list->SelectRows({1});
  EXPECT_FALSE(Send(window, "")) << "no text";
  EXPECT_TRUE(Send(window, "了解"));
  EXPECT_TRUE(window.ClosesItself());
  EXPECT_EQ(ReadBytes(File(2, "message.qor")), MessageBytes(kUketsuke, kRyokai));
  EXPECT_TRUE(boxes.Shown().empty());
}

// Two colleagues write to 山田 at once: one message file, the second sender is told that a
// message waits and keeps the window; the main program announces the file, the viewer shows
// sender, time and text and removes it, and then the second message goes out.
TEST_F(MessageWindowTest, TwoSendersToOneRecipientLeaveOneFileAndTheSecondIsRefused) {
  test::MessageCapture boxes;
  SetApplicationTitle(kMsgTitle);
  MsgWindow first("QorMsg", Args(1, 2), User(1, "受付"));
  MsgWindow second("QorMsg", Args(3, 2), User(3, "田中"));
  ASSERT_TRUE(Send(first, "了解"));
  ASSERT_TRUE(Send(second, "伝言"));
  EXPECT_TRUE(first.ClosesItself());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, kMsgTitle);
  EXPECT_EQ(boxes.Shown()[0].text, "相手のメッセージファイルにメッセージがたまっています");
  EXPECT_FALSE(second.Frame().IsClosed());
  EXPECT_EQ(second.Control<QPlainTextEdit>(CQorMsgView::kMessage)->toPlainText(), "伝言");
  EXPECT_EQ(ReadBytes(File(2, "message.qor")), MessageBytes(kUketsuke, kRyokai));

  // 山田's main program, with its heartbeat's message check.
  ArrivalChecks mainProgram;
  mainProgram.SetUserFolder(net_.Folder(2) + "/");
  EXPECT_TRUE(mainProgram.CheckNewMessage());
  EXPECT_FALSE(mainProgram.CheckNewMessage()) << "announced once";
  RcvMsgWindow viewer("QorRMsg", Args(2), User(2, "山田"));
  EXPECT_EQ(viewer.ViewWidget().toPlainText().toStdString(), "09時05分 受付様からメッセージです\n了解\n");
  EXPECT_FALSE(test::Exists(File(2, "message.qor")));
  EXPECT_EQ(viewer.Document().Messages().ReplyNumber(), 1);
  EXPECT_EQ(viewer.Frame().windowTitle().toStdString(), "山田 - ＭＯＲＵＫＡ　メッセージ受信");

  ASSERT_TRUE(second.Frame().RunCommand(CQorMsgView::kIdSend));
  EXPECT_TRUE(second.ClosesItself());
  viewer.ViewWidget().OnRelayedMessage(WM_READ_MESSAGE);
  EXPECT_EQ(viewer.ViewWidget().toPlainText().toStdString(),
            "09時05分 受付様からメッセージです\n了解\n09時05分 田中様からメッセージです\n伝言\n");
  EXPECT_EQ(viewer.Document().Messages().ReplyNumber(), 3);
}

// With several recipients the window stays open when one was not reached and names that
// one; a single recipient who logged out is told and leaves the list.
TEST_F(MessageWindowTest, RecipientsNotReachedAreNamedAndTheWindowStaysOpen) {
  test::MessageCapture boxes;
  WriteBytes(File(3, "message.qor"), "waiting");
  MsgWindow window("QorMsg", Args(1), User(1, "受付"));
  window.Control<QPushButton>(CQorMsgView::kSelectAll)->click();
  ASSERT_TRUE(Send(window, "了解"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "メッセージを送れなかった宛先があります。\n田中様：相手のメッセージ"
                               "ファイルにメッセージがたまっています"});
  EXPECT_FALSE(window.Frame().IsClosed());
  EXPECT_EQ(ReadBytes(File(2, "message.qor")), MessageBytes(kUketsuke, kRyokai));
  EXPECT_EQ(ReadBytes(File(3, "message.qor")), "waiting");

  boxes.Clear();
  auto* list = window.Control<CUserListBox>(CQorMsgView::kRecipientList);
  ASSERT_EQ(unlink(File(3, "login.qor").c_str()), 0);
  list->SelectRows({2});
  ASSERT_TRUE(window.Frame().RunCommand(CQorMsgView::kIdSend));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"相手のＭＯＲＵＫＡが起動されていません"});
  EXPECT_EQ(list->model()->rowCount(), 2) << "田中 is no longer offered";
  EXPECT_FALSE(window.Frame().Action(CQorMsgView::kIdSend)->isEnabled());
  EXPECT_FALSE(window.Frame().IsClosed());
}

// After a send that missed 田中 the window stays open with all selected; 送信 again does not
// write 山田's message a second time (she may have read it meanwhile) and names those who
// have it apart from 田中, who was not reached; it reaches 田中 once his message was read.
TEST_F(MessageWindowTest, ARepeatedSendReachesOnlyWhomItMissed) {
  test::MessageCapture boxes;
  WriteBytes(File(3, "message.qor"), "waiting");
  MsgWindow window("QorMsg", Args(1), User(1, "受付"));
  window.Control<QPushButton>(CQorMsgView::kSelectAll)->click();
  ASSERT_TRUE(Send(window, "了解"));
  ASSERT_EQ(ReadBytes(File(2, "message.qor")), MessageBytes(kUketsuke, kRyokai));
  ASSERT_EQ(unlink(File(2, "message.qor").c_str()), 0);  // 山田 has read it

  boxes.Clear();
  ASSERT_TRUE(window.Frame().RunCommand(CQorMsgView::kIdSend));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "メッセージを送れなかった宛先があります。"
                               "\n田中様：相手のメッセージファイルにメッセージがたまっています"
                               "\nこのメッセージを送信済みの宛先：\n受付様\n山田様"});
  EXPECT_FALSE(test::Exists(File(2, "message.qor")));

  ASSERT_EQ(unlink(File(3, "message.qor").c_str()), 0);
  boxes.Clear();
  ASSERT_TRUE(window.Frame().RunCommand(CQorMsgView::kIdSend));
  EXPECT_TRUE(window.ClosesItself());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_FALSE(test::Exists(File(2, "message.qor")));
  EXPECT_EQ(ReadBytes(File(3, "message.qor")), MessageBytes(kUketsuke, kRyokai));
}

// The texts of a frame's menus ("title: item, …", "-" a separator) and of its visible tool bar.
std::vector<std::string> Commands(CQorFrame& frame) {
  const auto texts = [](const QList<QAction*>& actions) {
    std::string shown;
    for (const QAction* action : actions) {
      shown += (shown.empty() ? "" : ", ") +
               (action->isSeparator() ? std::string("-") : action->text().toStdString());
    }
    return shown;
  };
  std::vector<std::string> menus;
  for (QAction* menu : frame.menuBar()->actions()) {
    menus.push_back(menu->text().toStdString() + ": " + texts(menu->menu()->actions()));
  }
  if (!frame.ToolBar()->isHidden()) menus.push_back("tool bar: " + texts(frame.ToolBar()->actions()));
  return menus;
}

// Each program's menus hold its commands once, where they belong, with their own texts.
TEST_F(MessageWindowTest, MenusAndToolBarsHoldEachCommandInItsPlace) {
  MsgWindow message("QorMsg", Args(1), User(1, "受付"));
  EXPECT_EQ(Commands(message.Frame()),
            (std::vector<std::string>{
                "送信(&S): 送信(&T)\tF5, -, ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
                "表示(&V): ﾂｰﾙ ﾊﾞｰ(&T), ｽﾃｰﾀｽ ﾊﾞｰ(&S), -, ﾌｫﾝﾄ(&F)...",
                "ﾍﾙﾌﾟ(&H): ﾊﾞｰｼﾞｮﾝ情報(&A)...",
                "tool bar: 送信(&T)\tF5, -, 切り取り, コピー, 貼り付け, -, ﾊﾞｰｼﾞｮﾝ情報(&A)..., ﾍﾙﾌﾟ"}));
  RcvMsgWindow viewer("QorRMsg", Args(1), User(1, "受付"));
  EXPECT_EQ(Commands(viewer.Frame()),
            (std::vector<std::string>{
                "ﾌｧｲﾙ(&F): 印刷(&P)...\tCtrl+P, 印刷ﾌﾟﾚﾋﾞｭｰ(&V), ﾌﾟﾘﾝﾀの設定(&R)..., -, "
                "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
                "表示(&V): ﾂｰﾙ ﾊﾞｰ(&T), ｽﾃｰﾀｽ ﾊﾞｰ(&S), -, ﾌｫﾝﾄ(&F)...",
                "ﾍﾙﾌﾟ(&H): ﾊﾞｰｼﾞｮﾝ情報(&A)...",
                "tool bar: 上書き保存(&S), -, コピー(&C), -, メッセージ, -, 印刷(&P)...\tCtrl+P, "
                "ﾊﾞｰｼﾞｮﾝ情報(&A)..., ﾍﾙﾌﾟ"}));
  TelWindow memo("QorTel", Args(1), User(1, "受付"));
  EXPECT_EQ(Commands(memo.Frame()),
            (std::vector<std::string>{"送信(&S): 送信(&T)\tF5, -, ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
                                      "ﾍﾙﾌﾟ(&H): ﾊﾞｰｼﾞｮﾝ情報 (&A)..."}));
}

// The memo form of 受付 for 山田 and 田中: caller 総務 with its number, また電話します and
// a text.
void TypeCaller(TelWindow& window, const QString& caller) {
  QLineEdit* edit = window.Control<QComboBox>(CQorTelMemoView::kCaller)->lineEdit();
  edit->setText(caller);
  emit edit->textEdited(caller);
}

void FillMemo(TelWindow& window, const QString& caller) {
  window.Control<CUserListBox>(CQorTelMemoView::kRecipientList)->SelectRows({1, 2});
  TypeCaller(window, caller);
  window.Control<QLineEdit>(CQorTelMemoView::kTelNumber)->setText("03-1234-5678");
  window.Control<QRadioButton>(CQorTelMemoView::kWillCallAgain)->click();
  window.Control<QPlainTextEdit>(CQorTelMemoView::kMemoText)->setPlainText("伝言");
}

// A memo record of that form as written at the fixture's moment.
std::string MemoBytes(int peer, const std::string& peerName, int a, int b) {
  return RecordBytes(256)
      .Byte(1, 1).Byte(2, 2).Word(12, peer).Text(14, peerName).Word(36, a).Word(38, b)
      .Word(40, 30).Word(42, 5).Word(44, 9).Word(46, 1).Word(48, 3).Word(50, 125)
      .Word(52, 2).Word(54, 90).Word(56, 0)
      .Text(76, Shifted(kSomu)).Byte(127, 2).Text(128, "03-1234-5678")
      .Bytes();
}

using TelMemoWindowTest = MessageWindowTest;

// Every file of a memo to two colleagues in exact bytes, one WM_RELOAD_SENT to the main
// window, and the window closes.
TEST_F(TelMemoWindowTest, MemoToTwoColleaguesWritesEveryFileAndTheWindowCloses) {
  std::vector<quint32> posted;
  QObject::connect(&main_, &WindowRegistration::messageReceived,
                   [&](quint32 message, qint64, qint64) { posted.push_back(message); });
  TelWindow window("QorTel", Args(1), User(1, "受付"));
  EXPECT_EQ(window.Control<QLabel>(CQorTelMemoView::kOpenedTime)->text(), "04月01日 09時05分");
  EXPECT_EQ(window.Control<QLabel>(CQorTelMemoView::kOwnName)->text(), "受付");
  auto* send = window.Control<QPushButton>(CQorTelMemoView::kSend);
  EXPECT_FALSE(send->isEnabled());
  FillMemo(window, "総務");
  ASSERT_TRUE(send->isEnabled());
  send->click();
  EXPECT_TRUE(window.ClosesItself());

  for (int user : {2, 3}) {
    EXPECT_EQ(ReadBytes(File(user, "rcvlst.qor")), MemoBytes(1, kUketsuke, user - 1, 1)) << user;
    EXPECT_EQ(ReadBytes(File(user, "rcv0001.txt")), Shifted(kDengon));
    EXPECT_EQ(ReadBytes(File(user, "mail.qor")), "");
    EXPECT_EQ(ReadBytes(File(user, "rcvnum.qor")), test::CounterBytes(1));
  }
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")),
            MemoBytes(2, kYamada, 1, 1) + MemoBytes(3, kTanaka, 2, 1));
  EXPECT_EQ(ReadBytes(File(1, "snd0001.txt")), Shifted(kDengon));
  EXPECT_EQ(ReadBytes(File(1, "snd0002.txt")), Shifted(kDengon));
  EXPECT_EQ(ReadBytes(File(1, "sndnum.qor")), test::CounterBytes(2));
  EXPECT_TRUE(test::WaitFor([&] { return posted.size() == 1; }, std::chrono::seconds(3)));
  EXPECT_EQ(posted, std::vector<quint32>{WM_RELOAD_SENT});
}

// Three memos, each registering its caller: the caller list holds them newest first, and
// the buttons follow whether the typed caller is an entry.
TEST_F(TelMemoWindowTest, CallerListAfterThreeMemosIsNewestFirst) {
  const char* const callers[] = {"経理", "総務", "営業"};
  for (const char* caller : callers) {
    TelWindow window("QorTel", Args(1), User(1, "受付"));
    FillMemo(window, caller);
    auto* add = window.Control<QPushButton>(CQorTelMemoView::kRegister);
    auto* remove = window.Control<QPushButton>(CQorTelMemoView::kDelete);
    ASSERT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    add->click();
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(window.Control<QComboBox>(CQorTelMemoView::kCaller)->itemText(0), caller);
    window.Control<QPushButton>(CQorTelMemoView::kSend)->click();
    EXPECT_TRUE(window.ClosesItself()) << caller;
  }
  EXPECT_EQ(ReadBytes(File(1, "telfrom.qor")), kEigyo + "\r\n" + kSomu + "\r\n" + kKeiri + "\r\n");

  // The file's entries come back sorted; typing one of them offers 削除, which drops it.
  TelWindow window("QorTel", Args(1), User(1, "受付"));
  auto* combo = window.Control<QComboBox>(CQorTelMemoView::kCaller);
  ASSERT_EQ(combo->count(), 3);
  TypeCaller(window, "総務");
  EXPECT_FALSE(window.Control<QPushButton>(CQorTelMemoView::kRegister)->isEnabled());
  window.Control<QPushButton>(CQorTelMemoView::kDelete)->click();
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(ReadBytes(File(1, "telfrom.qor")).size(), 2 * (kEigyo.size() + 2));
}

// A caller list that 登録 or 削除 could not change is told with its path; the form still
// offers what the user did until it closes.
TEST_F(TelMemoWindowTest, ACallerListThatCannotBeChangedIsTold) {
  test::MessageCapture boxes;
  SetApplicationTitle(kTelTitle);
  WriteBytes(File(1, "telfrom.qor"), kKeiri + "\r\n");
  ASSERT_EQ(mkdir(File(1, "telfrom.tmp").c_str(), 0755), 0);
  TelWindow window("QorTel", Args(1), User(1, "受付"));
  auto* combo = window.Control<QComboBox>(CQorTelMemoView::kCaller);
  TypeCaller(window, "総務");
  window.Control<QPushButton>(CQorTelMemoView::kRegister)->click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{File(1, "telfrom.qor") + "を書き込めませんでした。"});
  EXPECT_EQ(ReadBytes(File(1, "telfrom.qor")), kKeiri + "\r\n");
  EXPECT_EQ(combo->itemText(0), "総務");

  boxes.Clear();
  ASSERT_EQ(rmdir(File(1, "telfrom.tmp").c_str()), 0);
  ASSERT_EQ(unlink(File(1, "telfrom.qor").c_str()), 0);
  ASSERT_EQ(mkdir(File(1, "telfrom.qor").c_str(), 0755), 0);
  TypeCaller(window, "経理");
  window.Control<QPushButton>(CQorTelMemoView::kDelete)->click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{File(1, "telfrom.qor") + "を書き込めませんでした。"});
  EXPECT_EQ(combo->count(), 1);
}

// The caller is what the user types: a typed prefix of a listed caller is not completed to
// that caller.
TEST_F(TelMemoWindowTest, ATypedCallerIsNotCompletedFromTheList) {
  WriteBytes(File(1, "telfrom.qor"), "Sato Trading\r\n");
  TelWindow window("QorTel", Args(1), User(1, "受付"));
  window.Control<CUserListBox>(CQorTelMemoView::kRecipientList)->SelectRows({1});
  QLineEdit* edit = window.Control<QComboBox>(CQorTelMemoView::kCaller)->lineEdit();
  // The window of an offscreen test is never active: give the edit its focus-in as a
  // click would.
  QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(edit, &focus);
  for (const QChar c : QStringLiteral("Sato")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
  }
  EXPECT_EQ(edit->text(), "Sato");
  EXPECT_TRUE(window.Control<QPushButton>(CQorTelMemoView::kRegister)->isEnabled());
  window.Control<QPushButton>(CQorTelMemoView::kSend)->click();
  EXPECT_TRUE(window.ClosesItself());
  EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")).substr(76, 5), Shifted("Sato") + '\0');
}

// Tab goes through the memo form in the order of its controls; the telephone number follows
// 電話をいただきたい, whose number it is.
TEST_F(TelMemoWindowTest, TabGoesThroughTheFormInItsOrder) {
  TelWindow window("QorTel", Args(1), User(1, "受付"));
  QWidget* first = window.Control<QWidget>(CQorTelMemoView::kRecipientList);
  std::vector<int> order;
  QWidget* widget = first;
  do {
    bool numbered = false;
    const int id = widget->objectName().toInt(&numbered);
    if (numbered && (widget->focusPolicy() & Qt::TabFocus)) order.push_back(id);
    widget = widget->nextInFocusChain();
  } while (widget != first);
  EXPECT_EQ(order, (std::vector<int>{1119, 1000, 1008, 1126, 1133, 1127, 1128, 1138, 1005, 1007,
                                     1006, 1121, 1009, 1010}));
}

// A second press of send that comes before the window has closed (a double click, a press
// queued while a slow share was written) sends nothing more: one memo, one message.
TEST_F(TelMemoWindowTest, ASecondPressBeforeTheCloseSendsNothingMore) {
  test::MessageCapture boxes;
  TelWindow memo("QorTel", Args(1), User(1, "受付"));
  FillMemo(memo, "総務");
  memo.Control<QPushButton>(CQorTelMemoView::kSend)->click();
  memo.Frame().RunCommand(CQorTelMemoView::kIdSend);
  memo.Control<QPushButton>(CQorTelMemoView::kSend)->click();
  EXPECT_TRUE(memo.ClosesItself());
  EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")), MemoBytes(1, kUketsuke, 1, 1));
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")).size(), 2u * 256);

  MsgWindow message("QorMsg", Args(1, 2), User(1, "受付"));
  ASSERT_TRUE(Send(message, "了解"));
  message.Frame().RunCommand(CQorMsgView::kIdSend);
  EXPECT_TRUE(message.ClosesItself());
  EXPECT_TRUE(boxes.Shown().empty()) << boxes.Texts().front();
  EXPECT_EQ(ReadBytes(File(2, "message.qor")), MessageBytes(kUketsuke, kRyokai));
}

// A recipient whose received list cannot be written: the other one is served, the user is
// told who was not reached and that the one reached was deselected, and the window stays
// open with the memo. 送信 again, once the list can be written, reaches the missed one alone.
TEST_F(TelMemoWindowTest, ARecipientFolderThatCannotBeWrittenKeepsTheWindowOpen) {
  test::MessageCapture boxes;
  SetApplicationTitle(kTelTitle);
  ASSERT_EQ(mkdir(File(3, "rcvlst.qor").c_str(), 0755), 0);
  TelWindow window("QorTel", Args(1), User(1, "受付"));
  FillMemo(window, "総務");
  window.Control<QPushButton>(CQorTelMemoView::kSend)->click();
  EXPECT_FALSE(window.ClosesItself(std::chrono::milliseconds(200)));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, kTelTitle);
  EXPECT_EQ(boxes.Shown()[0].text, "電話メモを送信できなかった宛先があります。\n田中様：送信できませんでした\n  " +
                                       File(3, "rcvlst.qor") + "\n送信できた宛先は選択から外しました：\n山田様");
  EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")), MemoBytes(1, kUketsuke, 1, 1));
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")), MemoBytes(2, kYamada, 1, 1));
  EXPECT_FALSE(test::Exists(File(3, "rcv0001.txt")));
  EXPECT_FALSE(test::Exists(File(3, "mail.qor")));
  EXPECT_EQ(window.Control<QPlainTextEdit>(CQorTelMemoView::kMemoText)->toPlainText(), "伝言");
  EXPECT_EQ(window.Control<CUserListBox>(CQorTelMemoView::kRecipientList)->SelectedRows(),
            std::vector<int>{2});

  ASSERT_EQ(rmdir(File(3, "rcvlst.qor").c_str()), 0);
  window.Control<QPushButton>(CQorTelMemoView::kSend)->click();
  EXPECT_TRUE(window.ClosesItself());
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")), MemoBytes(1, kUketsuke, 1, 1)) << "no second copy";
  EXPECT_EQ(ReadBytes(File(3, "rcvlst.qor")), MemoBytes(1, kUketsuke, 3, 2));
  EXPECT_EQ(ReadBytes(File(3, "rcv0002.txt")), Shifted(kDengon));
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")), MemoBytes(2, kYamada, 1, 1) + MemoBytes(3, kTanaka, 3, 2));
}

// With MailSend set both senders ask first; Cancel sends nothing.
TEST_F(MessageWindowTest, TheConfirmQuestionCanCancelASend) {
  WriteBytes(File(1, "qor.ini"), "[Environment]\r\nMailSend=1\r\n");
  test::MessageCapture boxes({MessageAnswer::kCancel, MessageAnswer::kCancel});
  MsgWindow message("QorMsg", Args(1, 2), User(1, "受付"));
  ASSERT_TRUE(Send(message, "了解"));
  TelWindow memo("QorTel", Args(1, 2), User(1, "受付"));
  FillMemo(memo, "総務");
  memo.Control<QPushButton>(CQorTelMemoView::kSend)->click();
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "送信しますか？");
  EXPECT_EQ(boxes.Shown()[1].caption, "電話メモ送信");
  EXPECT_EQ(boxes.Shown()[1].buttons, MessageButtons::kOkCancel);
  EXPECT_FALSE(test::Exists(File(2, "message.qor")));
  EXPECT_FALSE(test::Exists(File(2, "rcvlst.qor")));
  EXPECT_FALSE(message.Frame().IsClosed());
}

// 同報 opens the composer's address book; the chosen group selects its logged-in members
// only, and 取消 changes nothing.
TEST_F(MessageWindowTest, AGroupSelectsItsLoggedInMembers) {
  WriteBytes(File(1, "grplst.qor"), RecordBytes(256).Byte(2, 2).Word(12, 1).Text(14, "Uketsuke")
                                        .Word(36, 4).Word(38, 4).Text(76, Shifted("team"))
                                        .Word(150, 2).Bytes());
  WriteBytes(File(1, "grp0004.lst"),
             RecordBytes(64).Text(0, "Yamada").Text(21, "002").Word(26, 2).Bytes() +
                 RecordBytes(64).Text(0, "Tanaka").Text(21, "003").Word(26, 3).Bytes());
  std::remove(File(3, "login.qor").c_str());
  MsgWindow window("QorMsg", Args(1), User(1, "受付"));
  auto* list = window.Control<CUserListBox>(CQorMsgView::kRecipientList);
  ASSERT_EQ(list->model()->rowCount(), 2);  // 田中 is not logged in
  const auto choose = [](bool ok) {
    test::WhenShown<CAddressBookDlg>([ok](CAddressBookDlg* book) {
      auto* groups = FindControl<QAbstractItemView>(*book, CAddressBookDlg::kGroupList);
      groups->selectionModel()->select(groups->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
      FindControl<QPushButton>(*book, ok ? 1 : 2)->click();
    });
  };
  choose(false);
  ASSERT_TRUE(window.Frame().RunCommand(CQorMsgView::kGroup));
  EXPECT_TRUE(list->SelectedRows().empty());
  choose(true);
  ASSERT_TRUE(window.Frame().RunCommand(CQorMsgView::kGroup));
  EXPECT_EQ(list->SelectedRows(), std::vector<int>{1});
}

}  // namespace
}  // namespace qor
