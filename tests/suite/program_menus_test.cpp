// Every window program's frame as its application object builds it: the menu bar in its
// order with each menu's items, the help menu's topic search (greyed: there is no help
// content), the tool bar's context help, the caption, and F6 moving between the panes.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "boards/bbs/QorBbs/bbs_app.h"
#include "boards/bbs/widgets/qor_bbs_add_doc.h"
#include "boards/bbs/widgets/qor_bbs_add_view.h"
#include "boards/chat/QorChat/chat_app.h"
#include "boards/whereabouts/QorBord/bord_app.h"
#include "boards/whereabouts/QorIBord/bord_input_app.h"
#include "framework/command_ids.h"
#include "framework/widgets/qor_app_t.h"
#include "framework/widgets/qor_frame.h"
#include "main/main_app.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/qor_main_doc.h"
#include "messaging/lists/widgets/rcv_list_doc.h"
#include "messaging/lists/widgets/rcv_list_view.h"
#include "messaging/lists/widgets/snd_list_doc.h"
#include "messaging/lists/widgets/snd_list_view.h"
#include "messaging/mail/widgets/qor_mail_doc.h"
#include "messaging/mail/widgets/qor_mail_read_doc.h"
#include "messaging/mail/widgets/qor_mail_read_view.h"
#include "messaging/mail/widgets/qor_mail_view.h"
#include "messaging/message/widgets/qor_msg_doc.h"
#include "messaging/message/widgets/qor_msg_view.h"
#include "messaging/message/widgets/qor_rcv_msg_doc.h"
#include "messaging/message/widgets/qor_rcv_msg_view.h"
#include "messaging/telmemo/widgets/qor_tel_memo_doc.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_view.h"
#include "messaging/telmemo/widgets/qor_tel_memo_view.h"
#include "organizer/calendar/widgets/cale_split_view.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"
#include "organizer/memo/QorMemo/memo_app.h"
#include "organizer/schedule/widgets/ische_view.h"
#include "platform/message_box.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/user_records.h"

namespace qor {
namespace {

// The programs whose application object only makes their document and view, as their main()
// names them.
using CCaleApp = CQorViewAppT<ProgramIndex("QorCale"), CQorCaleDoc, CCaleSplitView>;
using CMailApp = CQorViewAppT<ProgramIndex("QorMail"), CQorMailDoc, CQorMailView>;
using CRcvListApp = CQorViewAppT<ProgramIndex("QorRList"), CQorRcvListDoc, CQorRcvListView>;
using CRcvMailApp = CQorViewAppT<ProgramIndex("QorRMail"), CQorMailReadDoc, CQorMailReadView>;
using CBbsAddApp = CQorViewAppT<ProgramIndex("QorABbs"), CQorBbsAddDoc, CQorBbsAddView>;
using CSndListApp = CQorViewAppT<ProgramIndex("QorSList"), CQorSndListDoc, CQorSndListView>;
using CMsgApp = CQorViewAppT<ProgramIndex("QorMsg"), CQorMsgDoc, CQorMsgView>;
using CIScheApp = CQorViewAppT<ProgramIndex("QorISche"), CQorDocument, CQorIScheView>;
using CDspMailApp = CQorViewAppT<ProgramIndex("QorSMail"), CQorMailReadDoc, CQorMailReadView>;
using CTelMemoApp = CQorViewAppT<ProgramIndex("QorTel"), CQorTelMemoDoc, CQorTelMemoView>;
using CRcvMsgApp = CQorViewAppT<ProgramIndex("QorRMsg"), CQorRcvMsgDoc, CQorRcvMsgView>;
using CRcvTelMemoApp =
    CQorViewAppT<ProgramIndex("QorRTel"), CQorTelMemoReadDoc, CQorTelMemoReadView>;
using CDspTelMemoApp =
    CQorViewAppT<ProgramIndex("QorSTel"), CQorTelMemoReadDoc, CQorTelMemoReadView>;

// A program's application object started as its main() starts it, with the event loop only
// until its view has filled (a list window fills after its first paint).
template <class AppT>
class Started : public AppT {
 public:
  // The connect line is parsed before InitInstance runs, and a line that does not parse stops the
  // start there. InitInstance alone does not fill a list window, so the wait on ViewUpdated()
  // follows it, and a wait that does not succeed counts as a failed start.
  bool Start(const std::string& line) {
    if (!this->ParseConnectArgs(line) || !this->InitInstance()) return false;
    CQorFrame* frame = this->MainFrame();
    // A program that comes up without a main frame has nothing to wait for and counts as started,
    // which is why the tests check MainFrame() as well as the returned pointer.
    return !frame || test::WaitFor([frame] { return frame->ViewUpdated(); });
  }
};

// Hands the started program back as its CQorApp base, so that each instantiation has the same
// signature and fits a Starter in the tables below. A failed start gives null and destroys the
// half-started object.
template <class AppT>
std::unique_ptr<CQorApp> Start(const std::string& line) {
  auto app = std::make_unique<Started<AppT>>();
  if (!app->Start(line)) return nullptr;
  return app;
}

using Starter = std::function<std::unique_ptr<CQorApp>(const std::string&)>;

// "title: item, item" per menu ("-" a separator, "(off)" after a greyed item), in bar order.
std::vector<std::string> MenuBar(const QMainWindow& frame) {
  // Each action of the bar must carry a menu, since menu->menu() is used without a check. A menu
  // "編集(&E)" whose one item "削除" is greyed becomes "編集(&E): 削除(off)".
  std::vector<std::string> menus;
  for (QAction* menu : frame.menuBar()->actions()) {
    std::string line = menu->text().toStdString() + ":";
    for (QAction* item : menu->menu()->actions()) {
      // The blank goes in front of each item, so a menu without items ends at its colon. The
      // separator test comes first, so a separator is never marked "(off)", whatever its enabled
      // state.
      line += item->isSeparator() ? " -" : " " + item->text().toStdString() + (item->isEnabled() ? "" : "(off)");
    }
    menus.push_back(line);
  }
  return menus;
}

// Each menu of the bar is the one the frame hands back by its name; a name the bar lacks
// hands back none.
void ExpectNamedMenusAreTheBars(const CQorFrame& frame) {
  // The bar is searched by title text, separately from the frame's own lookup by name. A title
  // that is not found leaves shown null, and the frame must then return null too.
  for (const FrameMenuLine& title : {kFileMenu, kSendMenu, kEditMenu, kViewMenu, kHelpMenu}) {
    QMenu* shown = nullptr;
    for (QAction* menu : frame.menuBar()->actions()) {
      if (menu->text() == QString::fromUtf8(title.title)) shown = menu->menu();
    }
    EXPECT_EQ(frame.Menu(title.menu), shown) << title.title;
  }
}

// Gives each test a private tree with a Windows folder, a run folder, a data folder and a net
// folder of two users. The destructor body runs before the members go, so the environment stops
// naming root_ while the folder still exists.
class ProgramMenusTest : public ::testing::Test {
 protected:
  ProgramMenusTest() {
    // Comes first because Qt cannot construct a widget before there is an application object.
    test::App();
    // The last argument 1 overwrites a value the variable already has, so settings from the
    // surrounding environment do not reach the programs.
    setenv("QOR_WINDIR", (root_ / "windir").c_str(), 1);
    setenv("QOR_RUNDIR", (root_ / "rundir").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    root_.Write("windir/qor.ini", "");
    // User 1 carries both names the captions are checked for, "山田" and "yamada"; which of them a
    // program shows is part of its expected caption.
    root_.Write("net/regist.qor", test::PackedUser(1, "山田", "yamada") + test::PackedUser(2, "鈴木", "suzuki"));
    root_.Write("net/001/qor.ini", "");
    root_.Write("net/002/qor.ini", "");
  }
  ~ProgramMenusTest() override {
    // The environment belongs to the whole process, so values left here would reach later tests.
    // QOR_UI_ANSWERS is set by only one test; unsetting a variable that is not set does no harm.
    for (const char* name : {"QOR_WINDIR", "QOR_RUNDIR", "XDG_DATA_HOME", "QOR_UI_ANSWERS"}) unsetenv(name);
    ResetScriptedAnswers();
  }

  // Builds the connect line for user 1. The / binds tighter than +, so the folder path is joined
  // before the text around it. Fields "0 0" end the line in "qor.ini 0 0 yamada", and empty fields
  // in "qor.ini yamada", without a doubled blank.
  std::string Line(const std::string& fields) const {
    return "QorConnect 0 0 " + root_ / "net/001" + " qor.ini " + fields + (fields.empty() ? "" : " ") + "yamada";
  }

  test::TempFolder root_;
  test::MessageCapture boxes_;
};

// One row of the menu table. The program name is both the trace label and the object name the
// frame must have, fields is what Line() puts before the user name, and bar holds the texts in the
// form MenuBar() makes them.
struct ProgramCase {
  const char* program;
  Starter start;
  const char* fields;
  const char* caption;
  std::vector<std::string> bar;
  bool contextHelp;  // the tool bar ends with about and context help
};

TEST_F(ProgramMenusTest, EachProgramsMenuBarHelpAndCaption) {
  // The two common help menus, with and without the topic search. Some programs differ by a blank
  // before "(&A)" or a missing separator, so their rows spell the menu out; replacing those with
  // the shared text would make the comparison fail.
  const std::string help = "ﾍﾙﾌﾟ(&H): ﾄﾋﾟｯｸの検索(&H)(off) - ﾊﾞｰｼﾞｮﾝ情報(&A)...";
  const std::string about = "ﾍﾙﾌﾟ(&H): ﾊﾞｰｼﾞｮﾝ情報(&A)...";
  const std::string bars = "表示(&V): ﾂｰﾙ ﾊﾞｰ(&T) ｽﾃｰﾀｽ ﾊﾞｰ(&S)";
  const std::vector<ProgramCase> cases = {
      {"QorCale", Start<CCaleApp>, "", "山田 - ＭＯＲＵＫＡ　カレンダー",
       {bars + " ｶﾚﾝﾀﾞｰ ﾌｫﾝﾄ ｽｹｼﾞｭｰﾙ ﾌｫﾝﾄ - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", help}, true},
      {"QorBbs", Start<CBbsApp>, "", "yamada - ＭＯＲＵＫＡ　掲示板",
       {"ﾌｧｲﾙ(&F): 印刷(&P)... 印刷ﾌﾟﾚﾋﾞｭｰ(&V) 印刷 - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "編集(&E): コピー(&C)(off)",
        bars + " - ﾌｫﾝﾄ(&F)...", about}, true},
      {"QorMail", Start<CMailApp>, "0 0", "yamada - ＭＯＲＵＫＡ　メール送信",
       {"送信(&S): 送信(&T)(off) 親展(&C)(off) - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", bars + " - ﾌｫﾝﾄ(&F)...",
        "ﾍﾙﾌﾟ(&H): ﾄﾋﾟｯｸの検索(&H)(off) - ﾊﾞｰｼﾞｮﾝ情報 (&A)..."}, true},
      {"QorBord", Start<CBordApp>, "", "山田 - ＭＯＲＵＫＡ　行先掲示板",
       {"ﾌｧｲﾙ(&F): 印刷(&P)... - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "編集(&E): 削除(off)", bars + " - ﾌｫﾝﾄ", about},
       true},
      {"QorRList", Start<CRcvListApp>, "", "yamada - ＭＯＲＵＫＡ　受信簿",
       {"ﾌｧｲﾙ(&F): 削除(off) ログ(off) 未読(off) 全ての未読を見る(off) - 印刷(&P)... 印刷 印刷ﾌﾟﾚﾋﾞｭｰ(&V) - "
        "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
        bars + " - ﾌｫﾝﾄ(&F)", about}, true},
      {"QorRMail", Start<CRcvMailApp>, "7", "山田 - ＭＯＲＵＫＡ　メール受信",
       {"ﾌｧｲﾙ(&F): 印刷(&P)...\tCtrl+P 印刷ﾌﾟﾚﾋﾞｭｰ(&V) ﾌﾟﾘﾝﾀの設定(&R)... - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
        bars + " - ﾌｫﾝﾄ(&F)... - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "編集(&E): ｺﾋﾟｰ(&C)\tCtrl+C(off)", help}, true},
      {"QorABbs", Start<CBbsAddApp>, "1 0 0", "yamada - ＭＯＲＵＫＡ　掲示板登録",
       {bars + " - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", about}, true},
      {"QorSList", Start<CSndListApp>, "", "yamada - ＭＯＲＵＫＡ　送信簿",
       {"ﾌｧｲﾙ(&F): 削除(off) ログ(off) - 印刷(&P)... 印刷 印刷ﾌﾟﾚﾋﾞｭｰ(&V) - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
        bars + " - ﾌｫﾝﾄ(&F)...", about}, true},
      {"QorMsg", Start<CMsgApp>, "2", "yamada - ＭＯＲＵＫＡ　メッセージ送信",
       {"送信(&S): 送信(&T)\tF5(off) - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", bars + " - ﾌｫﾝﾄ(&F)...", about}, true},
      {"QorMemo", Start<CMemoApp>, "", "yamada - 手帳箱",
       {"ﾌｧｲﾙ(&F): 新規作成(&N) 開く(&O)... 上書き保存(&S) - 印刷(&P)... 印刷ﾌﾟﾚﾋﾞｭｰ(&V) ﾌﾟﾘﾝﾀの設定(&R)... - "
        "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
        "編集(&E): 元に戻す(off) - 切り取り(off) ｺﾋﾟｰ(off) 貼り付け(off) - 検索(&F)...", bars, about},
       true},
      {"QorChat", Start<CChatApp>, "", "yamada - ＭＯＲＵＫＡ　チャット",
       {"ﾌｧｲﾙ(&F): 以降の会話をファイルに保存 - 印刷(&P)... ﾌﾟﾘﾝﾀの設定(&R)... - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
        bars + " - ﾌｫﾝﾄ(&F)...", about}, true},
      {"QorISche", Start<CIScheApp>, "20250401 0 0", "yamada - ＭＯＲＵＫＡ　スケジュール入力",
       {bars + " - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", help}, true},
      {"QorSMail", Start<CDspMailApp>, "5", "yamada - ＭＯＲＵＫＡ　送信メール",
       {bars + " - ﾌｫﾝﾄ(&F)... - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", help}, true},
      {"QorTel", Start<CTelMemoApp>, "0", "yamada - ＭＯＲＵＫＡ　電話メモ送信",
       {"送信(&S): 送信(&T)\tF5(off) - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "ﾍﾙﾌﾟ(&H): ﾊﾞｰｼﾞｮﾝ情報 (&A)..."}, false},
      {"QorRMsg", Start<CRcvMsgApp>, "", "山田 - ＭＯＲＵＫＡ　メッセージ受信",
       {"ﾌｧｲﾙ(&F): 印刷(&P)...\tCtrl+P 印刷ﾌﾟﾚﾋﾞｭｰ(&V) ﾌﾟﾘﾝﾀの設定(&R)... - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
        bars + " - ﾌｫﾝﾄ(&F)...", about}, true},
      {"QorIBord", Start<CBordInputApp>, "001 20250401", "yamada - 行先入力",
       {bars + " - ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", about}, false},
      {"QorRTel", Start<CRcvTelMemoApp>, "3", "yamada - 電話メモ受信",
       {"ﾌｧｲﾙ(&F): ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "ﾍﾙﾌﾟ(&H): ﾄﾋﾟｯｸの検索(&H)(off) ﾊﾞｰｼﾞｮﾝ情報(&A)..."}, false},
      {"QorSTel", Start<CDspTelMemoApp>, "3", "yamada - ＭＯＲＵＫＡ　送信電話メモ",
       {"ﾌｧｲﾙ(&F): ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "ﾍﾙﾌﾟ(&H): ﾄﾋﾟｯｸの検索(&H)(off) ﾊﾞｰｼﾞｮﾝ情報(&A)..."}, false},
  };
  // Each program is destroyed at the end of its pass, before the next one starts. A failed ASSERT
  // leaves the whole test, so the rows after it are not checked, while a failed EXPECT lets the
  // loop go on.
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.program);
    // The chat asks for a handle first: OK enters under the own name.
    setenv("QOR_UI_ANSWERS", root_.Write("answers", "OK\n").c_str(), 1);
    // Runs after the variable names the new answer file and before the program starts, so that
    // answers left from the previous pass are not carried over.
    ResetScriptedAnswers();
    std::unique_ptr<CQorApp> app = c.start(Line(c.fields));
    ASSERT_TRUE(app && app->MainFrame());
    CQorFrame& frame = *app->MainFrame();
    EXPECT_EQ(frame.objectName().toStdString(), c.program);
    EXPECT_EQ(MenuBar(frame), c.bar);
    ExpectNamedMenusAreTheBars(frame);
    EXPECT_EQ(frame.windowTitle().toStdString(), c.caption);
    const QList<QAction*> tools = frame.ToolBar()->actions();
    for (QAction* tool : tools) {
      // A menu item's key text ("\tCtrl+C") stays out of its tool bar button.
      auto* button = qobject_cast<QToolButton*>(frame.ToolBar()->widgetForAction(tool));
      if (button) {
        EXPECT_FALSE(button->text().contains(u'\t')) << button->text().toStdString();
      }
    }
    // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also be false
    // while the frame around it is not shown. Programs with contextHelp false must therefore hide
    // the whole bar, and its buttons are not looked at further.
    EXPECT_EQ(!frame.ToolBar()->isHidden(), c.contextHelp);
    if (c.contextHelp) {
      // Guards the index below: with fewer than two actions, size() - 2 would be negative.
      ASSERT_GE(tools.size(), 2);
      // The object name of an action is its command id in decimal. A name that is not a number
      // converts to 0.
      EXPECT_EQ(tools[tools.size() - 2]->objectName().toInt(), kIdAppAbout);
      EXPECT_EQ(tools.back()->objectName().toInt(), kIdContextHelp);
    }
  }
}

// A form with nothing to print keeps its print button, greyed.
TEST_F(ProgramMenusTest, APrintButtonWithNothingToPrintIsGreyed) {
  for (const auto& [start, fields] : std::vector<std::pair<Starter, std::string>>{
           {Start<CBbsAddApp>, "1 0 0"}, {Start<CIScheApp>, "20250401 0 0"}}) {
    std::unique_ptr<CQorApp> app = start(Line(fields));
    ASSERT_TRUE(app && app->MainFrame());
    QAction* print = app->MainFrame()->Action(kIdFilePrint);
    ASSERT_TRUE(print);
    // Being known to the frame is not enough: the action must also still sit in the tool bar,
    // where the user sees it greyed.
    EXPECT_TRUE(app->MainFrame()->ToolBar()->actions().contains(print));
    EXPECT_FALSE(print->isEnabled());
  }
}

// The main program's own menu 128: its options menu ends with exit, the topic search and the
// about box; the bar keeps the Part's four menus.
TEST_F(ProgramMenusTest, TheMainProgramsMenuBar) {
  // This program does not go through Start(): its fields are filled by hand before
  // ReadUserSettings, and the frame is built directly on the application and the document. The
  // declaration order matters, as the frame is destroyed first and the objects it was given
  // outlive it.
  CMainApp main;
  main.iniName = "qor.ini";
  main.netDir = root_ / "net";
  main.SetUserNumber(1);
  main.ReadUserSettings();
  const qor::test::TestContext programContext("QorMain");
  CQorMainDoc document(programContext, root_ / "launcher");
  CMainFrame frame(main, document);
  const std::vector<std::string> bar = MenuBar(frame);
  // Has to be an ASSERT because bar[0] is read below. Only the first menu is compared item by
  // item; the other three are merely counted.
  ASSERT_EQ(bar.size(), 4u);
  ExpectNamedMenusAreTheBars(frame);  // its menus are its own: none of the shared frame's
  EXPECT_EQ(bar[0], "ｵﾌﾟｼｮﾝ(&O): 接続名一覧(&C)... 環境設定(&E)... メニュー設定(&M)... パスワード変更(&P)... "
                    "行先登録(&D)... - ＭＯＲＵＫＡの終了(&X) - ﾄﾋﾟｯｸの検索(&H)(off) - ﾊﾞｰｼﾞｮﾝ情報 (&A)...");
  frame.EndSession();
}

// Standalone, a program has no user: its caption is the title alone, not " - " and the title.
TEST_F(ProgramMenusTest, StandaloneCaptionsAreTheTitleAlone) {
  for (const auto& [start, caption] : std::vector<std::pair<Starter, std::string>>{
           {Start<CMemoApp>, "手帳箱"}, {Start<CBordApp>, "ＭＯＲＵＫＡ　行先掲示板"}}) {
    // The empty line replaces the one Line() builds, so no user name or folder reaches the
    // program.
    std::unique_ptr<CQorApp> app = start("");
    ASSERT_TRUE(app && app->MainFrame());
    EXPECT_EQ(app->MainFrame()->windowTitle().toStdString(), caption);
  }
}

// A command posted with a form button's id presses that button: each button of these forms
// is a command of the frame, named as the button.
TEST_F(ProgramMenusTest, EveryFormButtonIsACommandOfTheFrame) {
  for (const auto& [program, start, fields] : std::vector<std::tuple<const char*, Starter, std::string>>{
           {"QorMail", Start<CMailApp>, "0 0"}, {"QorABbs", Start<CBbsAddApp>, "1 0 0"},
           {"QorMsg", Start<CMsgApp>, "2"}, {"QorTel", Start<CTelMemoApp>, "0"},
           {"QorRMail", Start<CRcvMailApp>, "7"}, {"QorRTel", Start<CRcvTelMemoApp>, "3"}}) {
    SCOPED_TRACE(program);
    std::unique_ptr<CQorApp> app = start(Line(fields));
    ASSERT_TRUE(app && app->MainFrame());
    CQorFrame& frame = *app->MainFrame();
    // The search goes down through nested widgets too, so buttons inside group boxes or panels are
    // covered.
    const QList<QPushButton*> buttons = frame.View()->findChildren<QPushButton*>();
    // Without this check a form whose buttons were not found would pass, as the loop would have
    // nothing to compare.
    ASSERT_FALSE(buttons.isEmpty());
    for (QPushButton* button : buttons) {
      // The button's object name is its control id in decimal, and the same number must look up
      // the frame's command. The texts are compared whole, including any "&" key marks.
      QAction* command = frame.Action(button->objectName().toInt());
      ASSERT_TRUE(command) << button->objectName().toStdString();
      EXPECT_EQ(command->text(), button->text()) << button->objectName().toStdString();
    }
  }
}

// F6 and Shift+F6 move through the lists and text areas of the view, round, in focus order.
TEST_F(ProgramMenusTest, F6MovesToTheNextPaneAndShiftF6Back) {
  std::unique_ptr<CQorApp> app = Start<CMailApp>(Line("0 0"));
  ASSERT_TRUE(app && app->MainFrame());
  CQorFrame& frame = *app->MainFrame();
  frame.activateWindow();
  EXPECT_EQ(frame.Action(kIdNextPane)->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_EQ(frame.Action(kIdPrevPane)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
  // focusWidget() gives the child that has the focus or would get it once the window is active, so
  // the result does not hang on the window system activating the frame. It is null when that child
  // is not a scroll area, for instance a button.
  auto pane = [&] { return qobject_cast<QAbstractScrollArea*>(frame.focusWidget()); };
  // The commands are run directly rather than by key events; the key bindings were checked just
  // above.
  frame.RunCommand(kIdNextPane);
  QAbstractScrollArea* first = pane();
  ASSERT_TRUE(first);
  frame.RunCommand(kIdNextPane);
  QAbstractScrollArea* second = pane();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  frame.RunCommand(kIdPrevPane);
  EXPECT_EQ(pane(), first);
  frame.RunCommand(kIdPrevPane);
  // Only "not the first" is asked, so the form may have two panes or more. A null pane would also
  // pass this, which the next check rules out.
  EXPECT_NE(pane(), first) << "Shift+F6 from the first pane goes round to the last";
  EXPECT_TRUE(pane());
}

}  // namespace
}  // namespace qor
