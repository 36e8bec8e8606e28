// The launcher view in the test process: the mail marks of the title, the status-bar titles
// and cursor under the mouse, the right-button drag, and the menu entry dialog's rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <cstdlib>
#include <filesystem>

#include "framework/widgets/dialog_kit.h"
#include "main/main_app.h"
#include "main/support/scoped_pc.h"
#include "messaging/support/when_shown.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/menu_entry_dialog.h"
#include "main/widgets/qor_main_doc.h"
#include "main/widgets/qor_main_view.h"
#include "platform/message_box.h"
#include "support/control_lookup.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;

// Packs one entry of menu.qor as five 16-bit values, low byte first, in the order of the
// parameters. MenuRecord(10, 10, 50, 30, 1) gives the ten bytes 0A 00 0A 00 32 00 1E 00 01 00, and
// two calls joined make a file of two entries.
std::string MenuRecord(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t id) {
  std::string record;
  for (int16_t v : {left, top, right, bottom, id}) {
    record += static_cast<char>(v & 0xFF);
    record += static_cast<char>((v >> 8) & 0xFF);
  }
  return record;
}

class MainViewTest : public ::testing::Test {
 protected:
  MainViewTest() : pc(root.Path()) {
    // Runs before a test can create a frame or dialog, because Qt needs its application object to
    // exist before the first widget.
    App();
    net = root / "net";
    launcher = root / "launcher";
    fs::create_directories(net + "/001");
    fs::create_directories(launcher);
    // The user's settings path is made of the network folder, the number and this file name
    // (net/001/qor.ini), so all three are set before the settings are read.
    app.iniName = "qor.ini";
    app.netDir = net;
    app.SetUserNumber(1);
    app.ReadUserSettings();
    app.title = "総務";
    // Function entries 0 and 1; entry 1 (受信簿) at 10,10 - 50,30.
    WriteBytes(launcher + "/menu.qor", MenuRecord(0, 0, 0, 0, 0) + MenuRecord(10, 10, 50, 30, 1));
  }

  // The document, frame and view as QorMain puts them together.
  struct Launcher {
    explicit Launcher(MainViewTest& t)
        : document(context, t.launcher), frame(t.app, document) {
      document.SetTitle("総務");
      frame.SetDocumentTitle(document.Title());
      view = new qor::CQorMainView(t.app, document, frame);
      frame.SetView(view);
      frame.show();
    }
    ~Launcher() { frame.EndSession(); }
    const qor::test::TestContext context{"QorMain"};
    qor::CQorMainDoc document;
    qor::CMainFrame frame;
    qor::CQorMainView* view;
  };

  // Delivers the event with sendEvent, which returns after the view has handled it, so a test can
  // check the effect on the next line. The held-button state follows Qt's rule: a press includes
  // its own button, a release no longer does.
  static void Mouse(QWidget* view, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(type, at, view->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
  }

  // Declared before pc, whose constructor takes its path, and therefore destroyed after it.
  TempFolder root;
  ScopedPc pc;
  std::string net, launcher;
  qor::CMainApp app;
  MessageCapture pictureBoxes;  // the launcher folder has no picture
};

TEST_F(MainViewTest, NewMailMarksTheTitleUntilTheReceivedListCommand) {
  app.mailPopup = false;  // the marks stay until the user opens the list
  Launcher l(*this);
  l.view->OnInitialUpdate();
  EXPECT_EQ(l.frame.windowTitle(), "総務 - ＭＯＲＵＫＡ");
  WriteBytes(net + "/001/mail.qor", "");
  // Calls the timer handler directly instead of waiting for a tick. One pass must remove mail.qor
  // and set both the title text and the mark, so the file acts as a one-time signal.
  l.view->OnTimer();
  EXPECT_FALSE(fs::exists(net + "/001/mail.qor"));
  EXPECT_EQ(l.frame.windowTitle(), "総務　メール - ＭＯＲＵＫＡ");
  EXPECT_TRUE(l.frame.MailMarkShown());
  // A left click on the 受信簿 entry posts its command; nothing starts here (the test's
  // folder has no QorRList), and the marks go all the same.
  Mouse(l.view, QEvent::MouseButtonPress, Qt::LeftButton, {20, 20});
  EXPECT_TRUE(l.frame.MailMarkShown());  // not before the posted command runs
  // The posted command runs only when the event loop does, hence the wait. ASSERT stops here on a
  // timeout, since the title check below would then say nothing new.
  ASSERT_TRUE(WaitFor([&] { return !l.frame.MailMarkShown(); }));
  EXPECT_EQ(l.frame.windowTitle(), "総務 - ＭＯＲＵＫＡ");
}

TEST_F(MainViewTest, TheMouseShowsEntryTitlesAndTheHandOnTheirRectangles) {
  Launcher l(*this);
  // The rectangle includes its left and top edges but not its right and bottom ones. For 10,10 -
  // 50,30 the last point inside is (49, 29), while x = 50, y = 30 and x = 9 are already outside.
  const struct {
    QPoint at;
    const char* text;
    Qt::CursorShape cursor;
  } cases[] = {
      {{10, 10}, "受信簿", Qt::PointingHandCursor},
      {{49, 29}, "受信簿", Qt::PointingHandCursor},
      {{50, 20}, qor::CQorMainView::kNoEntryText, Qt::ArrowCursor},
      {{20, 30}, qor::CQorMainView::kNoEntryText, Qt::ArrowCursor},
      {{9, 10}, qor::CQorMainView::kNoEntryText, Qt::ArrowCursor},
  };
  for (const auto& c : cases) {
    Mouse(l.view, QEvent::MouseMove, Qt::NoButton, c.at);
    EXPECT_EQ(l.frame.statusBar()->currentMessage(), QString::fromUtf8(c.text)) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(l.view->cursor().shape(), c.cursor);
  }
}

TEST_F(MainViewTest, ARightDragOnAFreePartOpensTheEntryDialogOneOnAnEntryDoesNot) {
  // Holds a single answer, as only the first of the three drags may open a dialog.
  WriteBytes(root / "answers", "Cancel\n");
  setenv("QOR_UI_ANSWERS", (root / "answers").c_str(), 1);
  setenv("QOR_UI_LOG", (root / "ui.log").c_str(), 1);
  // Called after the variables are set and again after they are unset, so that this test's answers
  // do not carry over into later ones.
  qor::ResetScriptedAnswers();
  const std::string menu = ReadBytes(launcher + "/menu.qor");
  {
    Launcher l(*this);
    // Dragged up and to the left, from the larger corner to the smaller, so the corners have to be
    // put in order. The area 100..140 by 100..120 is clear of the entry and opens the dialog.
    Mouse(l.view, QEvent::MouseButtonPress, Qt::RightButton, {140, 120});
    Mouse(l.view, QEvent::MouseButtonRelease, Qt::RightButton, {100, 100});
    // Starts on a free part but ends inside the entry: the area 45..60 by 25..40 overlaps its
    // lower right corner, so no dialog may open.
    Mouse(l.view, QEvent::MouseButtonPress, Qt::RightButton, {60, 40});
    Mouse(l.view, QEvent::MouseButtonRelease, Qt::RightButton, {45, 25});  // touches 受信簿
    // The starting point alone rules this drag out, even though it is released on a free part.
    Mouse(l.view, QEvent::MouseButtonPress, Qt::RightButton, {20, 20});    // on an entry
    Mouse(l.view, QEvent::MouseButtonRelease, Qt::RightButton, {90, 90});
  }
  unsetenv("QOR_UI_ANSWERS");
  unsetenv("QOR_UI_LOG");
  qor::ResetScriptedAnswers();
  const std::string dialogLine =
      "{\"caption\":\"ＭＯＲＵＫＡ　メニュー設定\",\"text\":\"\",\"buttons\":\"dialog\","
      "\"answer\":\"Cancel\"}\n";
  const std::string log = ReadBytes(root / "ui.log");  // after the picture's box
  ASSERT_GE(log.size(), dialogLine.size());
  // Compares only the end of the log, because the box about the picture is logged ahead of the
  // dialog.
  EXPECT_EQ(log.substr(log.size() - dialogLine.size()), dialogLine);
  // First and last position agree only if the word occurs once or not at all, and the comparison
  // above has already shown that it occurs.
  EXPECT_EQ(log.find("\"dialog\""), log.rfind("\"dialog\""));  // one dialog only
  // A cancelled dialog must leave the menu file byte for byte as it was.
  EXPECT_EQ(ReadBytes(launcher + "/menu.qor"), menu);
}

TEST_F(MainViewTest, TheEntryDialogEnablesOkForAFunctionOrAProgramWithTitleAndFile) {
  qor::MenuEntryDialog dialog("左：1 上：2 右：3 下：4");
  auto* ok = FindControl<QPushButton>(dialog, qor::kIdOk);
  auto* browse = FindControl<QPushButton>(dialog, qor::MenuEntryDialog::kBrowse);
  auto* title = FindControl<QLineEdit>(dialog, qor::MenuEntryDialog::kTitleEdit);
  auto* file = FindControl<QLineEdit>(dialog, qor::MenuEntryDialog::kFileEdit);
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_FALSE(browse->isEnabled());
  // Calls accept() directly, as the Enter key could, to show that the dialog itself refuses and
  // does not rely on the disabled button alone.
  dialog.accept();  // OK is off: no choice is taken
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  // A program entry needs both texts: with the title alone OK stays off, and the file name turns
  // it on.
  FindControl<QRadioButton>(dialog, qor::MenuEntryDialog::kProgramRadio)->click();
  EXPECT_TRUE(browse->isEnabled());
  title->setText("表計算");
  EXPECT_FALSE(ok->isEnabled());
  file->setText("/usr/bin/calc");
  EXPECT_TRUE(ok->isEnabled());
  dialog.accept();
  EXPECT_EQ(dialog.Choice(), qor::MenuEntryDialog::kProgramChoice);
  EXPECT_EQ(dialog.Title(), "表計算");

  // The file text stays filled in while the title is emptied. A function needs neither, so OK must
  // be on again as soon as the radio button changes, and Browse off.
  title->clear();
  FindControl<QRadioButton>(dialog, 1137)->click();  // メール
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(browse->isEnabled());
  dialog.accept();
  EXPECT_EQ(dialog.Choice(), 5);
}

// A program's file must fit program.qor (CP932, 480 bytes), else the entry could never be
// saved and would keep every later save of the launcher from being written; a chosen file
// bypasses the edit's own check, so OK checks it.
TEST_F(MainViewTest, TheEntryDialogRefusesAFileThatProgramQorCannotHold) {
  const struct {
    QString file;
    int radio;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {"/usr/bin/calc", qor::MenuEntryDialog::kProgramRadio, nullptr},
      {QString(480, 'a'), qor::MenuEntryDialog::kProgramRadio, nullptr},
      {QString(240, QChar(0x8868)), qor::MenuEntryDialog::kProgramRadio, nullptr},  // 表
      {QString(481, 'a'), qor::MenuEntryDialog::kProgramRadio,
       "ファイル名は半角480文字（全角240文字）までです"},
      {"/home/café/calc", qor::MenuEntryDialog::kProgramRadio, "ファイル名に使えない文字があります"},
      {"/home/café/calc", 1137, nullptr},  // メール: the file is not used
  };
  for (const auto& c : cases) {
    qor::MenuEntryDialog dialog("左：1 上：2 右：3 下：4");
    FindControl<QRadioButton>(dialog, c.radio)->click();
    FindControl<QLineEdit>(dialog, qor::MenuEntryDialog::kTitleEdit)->setText("表計算");
    FindControl<QLineEdit>(dialog, qor::MenuEntryDialog::kFileEdit)->setText(c.file);
    MessageCapture boxes;
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.refusal == nullptr) << c.file.toStdString();
    EXPECT_EQ(boxes.Texts(), c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{})
        << c.file.toStdString();
  }
}

// The menus a user sees: the menu bar's popups, the system-menu copy with メニュー, and the
// program popup that the first update builds from the launcher's program entries.
TEST_F(MainViewTest, TheMenusCarryTheSuitesCommandsAndTheProgramEntries) {
  // One program entry of 512 bytes: the rectangle as four 16-bit values at 0 (100, 100, 120, 120),
  // the title in CP932 at 10 and the file at 31. The rest stays zero, which ends both texts.
  std::string program(512, '\0');
  // The length 8 is given because the literal contains zero bytes and would otherwise end after
  // the first character.
  program.replace(0, 8, std::string("\x64\0\x64\0\x78\0\x78\0", 8));
  program.replace(10, 6, "\x95\x5C\x8C\x76\x8E\x5A");  // 表計算
  program.replace(31, 13, "/usr/bin/calc");
  WriteBytes(launcher + "/program.qor", program);
  Launcher l(*this);
  l.view->OnInitialUpdate();
  QStringList popups;
  for (QAction* popup : l.frame.menuBar()->actions()) popups << popup->text();
  EXPECT_EQ(popups, (QStringList{"ｵﾌﾟｼｮﾝ(&O)", "送受信(&S)", "掲示板(&B)", "その他(&E)"}));
  QStringList options;
  for (QAction* item : l.frame.menuBar()->actions()[0]->menu()->actions()) options << item->text();
  EXPECT_EQ(options, (QStringList{"接続名一覧(&C)...", "環境設定(&E)...", "メニュー設定(&M)...",
                                  "パスワード変更(&P)...", "行先登録(&D)...", "",
                                  "ＭＯＲＵＫＡの終了(&X)", "", "ﾄﾋﾟｯｸの検索(&H)", "",
                                  "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."}));
  const QList<QAction*> system = l.frame.SystemMenu()->actions();
  ASSERT_FALSE(system.isEmpty());
  // The system menu must hold the very same action object, so that its check mark and the menu bar
  // cannot disagree.
  QAction* toggle = l.frame.Action(qor::CMainFrame::kMenuBarToggle);
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(system.contains(toggle));
  EXPECT_EQ(toggle->text(), "メニュー(&M)");
  EXPECT_TRUE(toggle->isChecked());
  // The program popup is the last item of the system menu, so a command added behind it would
  // break this check and the next ones.
  EXPECT_EQ(system.back()->text(), "登録(&A)");
  const QList<QAction*> programs = system.back()->menu()->actions();
  ASSERT_EQ(programs.size(), 1);
  EXPECT_EQ(programs[0]->text(), "表計算");
  EXPECT_EQ(programs[0]->objectName(), "5000");
  // Maps the menu item's id to its entry number. The fixture's function entries are 0 and 1, so
  // the first program entry is 2.
  EXPECT_EQ(l.document.ProgramMenuMap(), (std::map<int, int>{{5000, 2}}));
  EXPECT_TRUE(l.frame.OnSysCommand(5001));  // an item of no entry does nothing

  ASSERT_TRUE(l.frame.OnSysCommand(qor::CMainFrame::kMenuBarToggle));
  // isVisibleTo asks whether the bar would show along with its frame, so the result does not
  // depend on the frame being on screen.
  EXPECT_FALSE(l.frame.menuBar()->isVisibleTo(&l.frame));
  EXPECT_FALSE(toggle->isChecked());
}

// Without a Title the caption keeps the display name, as at the start.
TEST_F(MainViewTest, TheSettingsSheetsOkKeepsTheMailMarkInTheTitle) {
  app.mailPopup = false;
  app.ownRecord.name = "山田";
  Launcher l(*this);
  // As QorMain ties them: the document's title is the frame's.
  QObject::connect(&l.document, &qor::CQorDocument::titleChanged, &l.frame,
                   &qor::CQorFrame::SetDocumentTitle);
  l.view->OnInitialUpdate();
  WriteBytes(net + "/001/mail.qor", "");
  l.view->OnTimer();
  ASSERT_EQ(l.frame.windowTitle(), "総務　メール - ＭＯＲＵＫＡ");
  struct Case {
    const char* title;
    const char* shown;
  };
  for (const Case& c : {Case{"", "山田　メール - ＭＯＲＵＫＡ"}, Case{"営業", "営業　メール - ＭＯＲＵＫＡ"}}) {
    app.title = c.title;
    l.view->BroadcastSettingsChanged();
    EXPECT_EQ(l.frame.windowTitle(), c.shown) << c.title;
    EXPECT_TRUE(l.frame.MailMarkShown());
  }
}

// A right-button assignment that cannot be saved is told as the menu sheet tells it, and a
// list that was not read whole is left as it is.
TEST_F(MainViewTest, ARightDragAssignmentThatCannotBeSavedIsTold) {
  const struct {
    const char* brokenFile;
    bool readBroken;  // broken before the launcher reads it
    const char* text;
  } cases[] = {
      {"menu.qor", true, " を読み込めなかったため\nメニューは保存されていません"},
      {"program.qor", false, " に書き込めません\nメニューは保存されていません"},
  };
  for (const auto& c : cases) {
    const std::string path = launcher + "/" + c.brokenFile;
    const std::string bytes = fs::exists(path) ? ReadBytes(path) : std::string();
    if (c.readBroken) WriteBytes(path, bytes + "x");  // not a whole number of records
    {
      Launcher l(*this);
      if (!c.readBroken) fs::create_directories(path);  // cannot be written
      pictureBoxes.Clear();  // the picture's and the broken file's
      WhenShown<qor::MenuEntryDialog>([](qor::MenuEntryDialog* dialog) {
        FindControl<QRadioButton>(*dialog, 1137)->click();  // メール
        dialog->accept();
      });
      Mouse(l.view, QEvent::MouseButtonPress, Qt::RightButton, {100, 100});
      Mouse(l.view, QEvent::MouseButtonRelease, Qt::RightButton, {140, 120});
      EXPECT_EQ(pictureBoxes.Texts(), std::vector<std::string>{path + c.text}) << c.brokenFile;
      const int hit = l.document.Entries().HitTestEntry(120, 110);
      ASSERT_GE(hit, 0) << c.brokenFile;  // the launcher keeps it for this run
      EXPECT_EQ(l.document.Entries().GetAt(hit).functionId, 5) << c.brokenFile;
    }
    if (c.readBroken) {
      EXPECT_EQ(ReadBytes(path), bytes + "x");
    }
    fs::remove_all(path);
    if (!bytes.empty()) WriteBytes(path, bytes);
  }
}

}  // namespace
