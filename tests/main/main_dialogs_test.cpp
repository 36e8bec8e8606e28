/*
 * Exercises the main program's Qt dialogs and its frame window against a temporary PC and network
 * folder, finding controls by id and filling or clicking them from code. The fixture prepares an
 * app for user 1 directly, without going through InitInstance. Outcomes are read from the dialog
 * result, the captured message boxes and the files on disk. Dialogs are ended with accept() or
 * click(), so no test has to run a modal loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

#include "main/main_app.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/user_records.h"
#include "main/support/scoped_pc.h"
#include "support/control_lookup.h"
#include "support/message_capture.h"
#include "framework/widgets/list_view_ex.h"
#include "main/connection_list.h"
#include "main/widgets/connection_list_dialog.h"
#include "framework/widgets/dialog_kit.h"
#include "main/widgets/initial_setup_dialog.h"
#include "main/widgets/login_dialog.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/qor_main_doc.h"
#include "main/widgets/name_registration_dialog.h"
#include "main/widgets/password_change_dialog.h"
#include "framework/widgets/password_input_dialog.h"
#include "main/widgets/user_select_dialog.h"
#include "platform/profile_string.h"
#include "support/qt_test_app.h"

namespace {

using namespace qor::test;

namespace fs = std::filesystem;
using qor::MessageAnswer;

using qor::ConnectionListDialog;
using qor::InitialSetupDialog;
using qor::LoginDialog;
using qor::NameRegistrationDialog;
using qor::PasswordChangeDialog;
using qor::PasswordInputDialog;
using qor::UserSelectDialog;

class MainDialogsTest : public ::testing::Test {
 protected:
  MainDialogsTest() : pc(root.Path()) {
    // Qt needs its application object before the first widget is constructed.
    App();
    net = root / "net";
    fs::create_directories(net + "/001");
    app.iniName = "qor.ini";
    app.netDir = net;
    // Folder, number and file name together give the user settings path, net/001/qor.ini.
    app.SetUserNumber(1);
  }
  // An environment variable outlives the test within the process; left set, it would offer a later
  // test a folder that belonged to this one.
  ~MainDialogsTest() override { unsetenv("QOR_DEFAULT_NETDIR"); }

  TempFolder root;
  ScopedPc pc;
  std::string net;
  qor::CMainApp app;
};

// The control ids are what drives a dialog from outside: each dialog names its controls
// by the suite's ids, with OK 1 and Cancel 2.
TEST_F(MainDialogsTest, DialogsNameTheirControlsByTheSuiteIds) {
  // The unique_ptr makes a Case move-only. That is why the table below is a plain array: a
  // std::vector built from a braced list would have to copy its elements.
  struct Case {
    std::unique_ptr<QDialog> dialog;
    const char* id;
    std::vector<const char*> controls;
  };
  Case cases[] = {
      {std::make_unique<InitialSetupDialog>(app), "152", {"1111", "1166", "1167", "1", "2"}},
      {std::make_unique<NameRegistrationDialog>(app), "151", {"1111", "107", "1015", "1", "2"}},
      {std::make_unique<LoginDialog>(app), "148", {"1015", "1016", "1", "2"}},
      {std::make_unique<PasswordChangeDialog>(app), "132", {"1000", "1001", "1002", "1", "2"}},
      {std::make_unique<PasswordInputDialog>(nullptr), "153", {"1016", "1", "2"}},
      {std::make_unique<UserSelectDialog>(net), "145", {"1055", "1", "2"}},
      {std::make_unique<ConnectionListDialog>(net), "135", {"1004", "1", "2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.dialog->objectName(), c.id);
    for (const char* control : c.controls) {
      // findChild looks up by object name, so finding the control proves that its id was set as
      // its name.
      EXPECT_NE(c.dialog->findChild<QWidget*>(control), nullptr) << c.id << " " << control;
    }
    EXPECT_EQ(c.dialog->findChild<QPushButton*>("1")->text(), "OK") << c.id;
    EXPECT_EQ(c.dialog->findChild<QPushButton*>("2")->text(), "ｷｬﾝｾﾙ") << c.id;
  }
}

TEST_F(MainDialogsTest, InitialSetupOffersTheDefaultFolderAndEndsOnlyThroughItsChoices) {
  // Must be set before the dialog is built, because the edit is expected to hold the folder right
  // after construction.
  setenv("QOR_DEFAULT_NETDIR", (net + "/").c_str(), 1);
  qor::InitialSetupDialog dialog(app);
  auto* folder = FindControl<QLineEdit>(dialog, InitialSetupDialog::kFolderEdit);
  auto* registration = FindControl<QPushButton>(dialog, InitialSetupDialog::kRegisterButton);
  auto* shared = FindControl<QPushButton>(dialog, InitialSetupDialog::kShareButton);
  EXPECT_EQ(dialog.windowTitle(), "ＭＯＲＵＫＡ　初期設定");
  EXPECT_EQ(folder->text().toStdString(), net + "/");
  EXPECT_TRUE(registration->isEnabled());
  EXPECT_TRUE(shared->isEnabled());
  // One trailing slash is accepted, as above, but a doubled one disables both choices.
  folder->setText(QString::fromStdString(net + "//"));
  EXPECT_FALSE(registration->isEnabled());
  EXPECT_FALSE(shared->isEnabled());

  // The machine settings keep at most 259 bytes of the folder.
  folder->clear();
  folder->insert(QString(129, QChar(0x3042)));  // あ: 258 bytes
  // Refused: 258 + 2 = 260 bytes is past the limit. The single-byte "a" after it still fits at
  // 259, which leaves 129 + 1 = 130 characters.
  folder->insert(QString(QChar(0x3042)));
  folder->insert("a");
  EXPECT_EQ(folder->text().size(), 130);
  EXPECT_TRUE(folder->text().endsWith("a"));

  folder->setText(QString::fromStdString(net + "/"));
  dialog.show();
  FindControl<QPushButton>(dialog, qor::kIdOk)->click();  // OK does nothing
  EXPECT_TRUE(dialog.isVisible());
  MessageCapture boxes({MessageAnswer::kYes});
  shared->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The folder is stored without the trailing slash that was typed.
  EXPECT_EQ(qor::ReadProfileString("Environment", "NetDir", "", "qor.ini"), net);
  // With AutoLogin "0" the next start asks for a login instead of taking a stored user number.
  EXPECT_EQ(qor::ReadProfileString("Environment", "AutoLogin", "", "qor.ini"), "0");
}

TEST_F(MainDialogsTest, NameEditsTakeTwentyBytesAndOkNeedsBoth) {
  qor::NameRegistrationDialog dialog(app);
  auto* name = FindControl<QLineEdit>(dialog, NameRegistrationDialog::kNameEdit);
  auto* login = FindControl<QLineEdit>(dialog, NameRegistrationDialog::kLoginNameEdit);
  auto* ok = FindControl<QPushButton>(dialog, qor::kIdOk);
  EXPECT_FALSE(ok->isEnabled());
  name->setText("山田太郎");
  EXPECT_FALSE(ok->isEnabled());
  login->setText("yamada");
  EXPECT_TRUE(ok->isEnabled());
  // OK follows the edits both ways: emptying either one after it was enabled has to disable it
  // again.
  name->clear();
  EXPECT_FALSE(ok->isEnabled());

  name->insert("一二三四五六七八九十");  // 20 bytes
  // Ten characters of two bytes already fill the 20 bytes, so even one more byte is refused.
  name->insert("a");
  EXPECT_EQ(name->text(), "一二三四五六七八九十");
  login->clear();
  // The limit counts bytes and rejects the insertion as a whole; QLineEdit's own maxLength would
  // have kept the first 20 characters.
  login->insert(QString(21, 'x'));
  EXPECT_EQ(login->text().size(), 0);  // refused whole: past 20 bytes
}

TEST_F(MainDialogsTest, PasswordChangeWritesOnlyAfterBothChecks) {
  const std::string path = net + "/001/qor.qor";
  std::string earlier(18, '\0');  // "ab" in the earlier form, key 1
  earlier[0] = 1;
  earlier[2] = 'a' + 1;
  earlier[4] = 'b' + 1;
  // The six unused character places hold zero plus the key, so bytes 6, 8 and so on up to 16
  // become 1.
  for (int i = 2; i < 8; ++i) earlier[2 + 2 * i] = 1;
  WriteBytes(path, earlier);

  // Builds a new dialog for each attempt, so no result or text carries over from the one before.
  auto change = [&](const char* current, const char* fresh, const char* again) {
    qor::PasswordChangeDialog dialog(app);
    EXPECT_EQ(dialog.windowTitle(), "ＭＯＲＵＫＡ　パスワードの変更");
    FindControl<QLineEdit>(dialog, PasswordChangeDialog::kCurrentEdit)->setText(current);
    FindControl<QLineEdit>(dialog, PasswordChangeDialog::kNewEdit)->setText(fresh);
    FindControl<QLineEdit>(dialog, PasswordChangeDialog::kAgainEdit)->setText(again);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  };
  MessageCapture boxes;
  // Each attempt fails exactly one check: first the current password, then the repeated entry.
  // This ties each message to its cause.
  EXPECT_FALSE(change("ax", "new", "new"));
  EXPECT_FALSE(change("ab", "new", "neww"));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"旧パスワードに誤りがあります",
                                                     "パスワードの再入力に誤りがあります"}));
  for (const auto& shown : boxes.Shown()) EXPECT_EQ(shown.caption, "") << shown.text;
  // A refused change must leave the file as it was, byte for byte, still in the earlier form.
  EXPECT_EQ(ReadBytes(path), earlier);

  ASSERT_TRUE(change("ab", "new", "new"));
  // A size other than 18 shows that the change also left the earlier form behind.
  EXPECT_NE(ReadBytes(path).size(), 18u);
  // The running app's copy has to follow the file; otherwise it would go on accepting the old
  // password until the next start.
  EXPECT_TRUE(app.passwordHolder.MatchesPassword("new"));
  EXPECT_FALSE(qor::VerifyPassword(net + "/001", "ab"));
  EXPECT_TRUE(qor::VerifyPassword(net + "/001", "new"));
  // "ab" stopped being the current password with the change above, so it is now refused.
  EXPECT_FALSE(change("ab", "x", "x"));
}

TEST_F(MainDialogsTest, PasswordInputWithoutAFileTakesTheEmptyEntry) {
  MessageCapture boxes;
  // The dialog leaves the decision to the function it is given. "PW" against "pw" shows that the
  // typed text reaches it with its case unchanged.
  qor::PasswordInputDialog wrong([](const std::string& typed) { return typed == "pw"; });
  FindControl<QLineEdit>(wrong, PasswordInputDialog::kPasswordEdit)->setText("PW");
  wrong.accept();
  EXPECT_NE(wrong.result(), QDialog::Accepted);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　パスワード入力");
  EXPECT_EQ(boxes.Shown()[0].text, "パスワードが違います");

  // Folder 001 has no qor.qor in this test, and VerifyPassword then accepts the empty text the
  // untouched edit holds.
  qor::PasswordInputDialog empty(
      [&](const std::string& typed) { return qor::VerifyPassword(net + "/001", typed); });
  empty.accept();
  EXPECT_EQ(empty.result(), QDialog::Accepted);
}

TEST_F(MainDialogsTest, ExitStoresWhetherTheMenuBarIsShownAlsoWhileTheFrameIsHidden) {
  app.ReadUserSettings();
  struct Case {
    bool menuShown;
    const char* stored;
  };
  // Both values are tried, so a fixed default written at exit cannot pass.
  for (const Case& c : {Case{true, "1"}, Case{false, "0"}}) {
    qor::WriteProfileString("Environment", "Menu", c.menuShown ? "1" : "0", app.userSettingsPath);
    MessageCapture pictureBoxes;  // the test's folder has no launcher picture
    const qor::test::TestContext programContext("QorMain");
    qor::CQorMainDoc document(programContext, net);
    // Created after the document, so that boxes raised while it loads go to the outer capture and
    // this one holds the exit question alone.
    MessageCapture boxes({MessageAnswer::kOk});
    qor::CMainFrame frame(app, document);
    frame.show();
    // Qt's isVisible() is false for a child of a hidden window. Storing that value at exit would
    // write "0" for a menu bar that is switched on.
    frame.hide();  // as in the tray, where a minimised frame hides
    frame.close();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"終了しますか？"});
    // The default "-" tells a missing entry from a stored "0".
    EXPECT_EQ(qor::ReadProfileString("Environment", "Menu", "-", app.userSettingsPath), c.stored)
        << c.menuShown;
  }
}

TEST_F(MainDialogsTest, UserSelectListsTheDirectoryInFileOrderAndNeedsARow) {
  // User 3 is written before user 1, so file order differs from number order and a sorted list
  // would fail.
  WriteBytes(net + "/regist.qor", PackedUser(3, "佐藤花子", "sato") + PackedUser(1, "山田太郎", "yamada"));
  qor::UserSelectDialog dialog(net);
  EXPECT_EQ(dialog.windowTitle(), "ＭＯＲＵＫＡ　環境設定");
  auto* list = FindControl<qor::CListViewEx>(dialog, UserSelectDialog::kUserList);
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), "佐藤花子");
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), "山田太郎");

  dialog.accept();  // no row chosen: no user is returned
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.userNumber(), 0);

  // Row 1 holds user 1. The number must come from the record, as counting rows from one would give
  // 2.
  list->setCurrentIndex(list->model()->index(1, 0));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.userNumber(), 1);
  EXPECT_EQ(dialog.userName(), "山田太郎");
}

TEST_F(MainDialogsTest, ConnectionListShowsEachLoggedInUserWithTheLoginTime) {
  WriteBytes(net + "/regist.qor", PackedUser(3, "佐藤花子", "sato") + PackedUser(1, "山田太郎", "yamada"));
  // The marker file alone makes user 1 count as logged in, even when empty. User 3 has none and
  // gets no row.
  WriteBytes(net + "/001/login.qor", "");
  const std::vector<std::string> rows = qor::ConnectionList::Rows(net);
  ASSERT_EQ(rows.size(), 1u);
  qor::ConnectionListDialog dialog(net);
  EXPECT_EQ(dialog.windowTitle(), "ＭＯＲＵＫＡ　接続名一覧");
  auto* list = FindControl<qor::CListViewEx>(dialog, ConnectionListDialog::kUserList);
  ASSERT_EQ(list->model()->rowCount(), 1);
  ASSERT_EQ(list->model()->columnCount(), 2);
  // A row is one string with a tab between name and time. The dialog splits it into two columns,
  // and joining them again must give the same string.
  const QString shown = list->model()->index(0, 0).data().toString() + "\t" +
                        list->model()->index(0, 1).data().toString();
  EXPECT_EQ(shown.toStdString(), rows[0]);
  // With stops at 84 and 200 the first column spans 84 units and the second 200 - 84 = 116.
  EXPECT_LT(list->columnWidth(0), list->columnWidth(1));  // tab stops at 84 and 200 units
}

}  // namespace
