// The settings sheet in the test process: each page's controls through the settings files,
// the defaults of a fresh user, the write rules, the user change with its password, and
// what OK does in the launcher.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "framework/widgets/list_view_ex.h"
#include "main/env_pages.h"
#include "main/main_app.h"
#include "framework/password_holder.h"
#include "main/support/scoped_pc.h"
#include "main/widgets/env_sheet_dialog.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/qor_main_doc.h"
#include "main/widgets/qor_main_view.h"
#include "platform/cp932_codec.h"
#include "platform/profile_string.h"
#include "support/control_lookup.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/user_records.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;
using qor::EnvPageId;
using qor::EnvSheetDialog;

// The next modal dialog, once its event loop runs.
void OnNextDialog(std::function<void(QDialog&)> act) {
  // Call this before the action that opens the dialog. The zero timer waits until an event loop
  // runs, which is the one of the modal dialog, while the opening call is still blocked. The
  // function is captured by copy because this call has long returned by then. A failed assertion
  // leaves only the lambda, not the test.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

// Lines joined with CR LF, in CP932: a settings file as the profile functions write it.
std::string IniBytes(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  // Joined as UTF-8 and encoded in one go. value() requires that each character has a CP932 form,
  // so expected texts must stay within that set.
  return qor::Cp932Codec::Encode(text).value();
}

class EnvSheetTest : public ::testing::Test {
 protected:
  EnvSheetTest() : pc(root.Path()) {
    App();
    net = root / "net";
    fs::create_directories(net + "/001");
    WriteBytes(net + "/regist.qor", PackedUser(1, "山田", "yamada") + PackedUser(2, "鈴木", "suzuki"));
    // The file name, network folder and user number are set before ReadUserSettings, which takes
    // the user's values into memory. A test that writes keys afterwards must call it again if the
    // app is to know them.
    app.iniName = "qor.ini";
    app.netDir = net;
    app.SetUserNumber(1);
    app.ReadUserSettings();
  }

  std::string UserIni() const { return net + "/001/qor.ini"; }
  std::string MachineIni() const { return pc.windir + "/qor.ini"; }
  // The fallback "-" tells a missing key from an empty one: "Title=" reads as an empty string, no
  // Title line reads as "-".
  std::string User(const char* section, const char* key) const {
    return qor::ReadProfileString(section, key, "-", UserIni());
  }
  std::string Machine(const char* key) const {
    return qor::ReadProfileString("Environment", key, "-", MachineIni());
  }

  // OK writes only pages that have been shown, so a test that expects the keys of all pages must
  // run this first. It leaves the last tab current.
  static void ShowEveryPage(EnvSheetDialog& sheet) {
    for (int i = 0; i < sheet.Tabs()->count(); ++i) sheet.Tabs()->setCurrentIndex(i);
  }
  // Searches within one page. The controls exist before a page is first shown, so a test can reach
  // them without switching tabs, but changing them there does not make OK write that page.
  template <class T>
  static T* On(EnvSheetDialog& sheet, EnvPageId page, int id) {
    return FindControl<T>(*sheet.PageWidget(page), id);
  }

  // root must stay declared before pc, because the constructor hands its path to pc. Members are
  // destroyed in reverse, so the folder outlives the PC that lies in it.
  TempFolder root;
  ScopedPc pc;
  std::string net;
  qor::CMainApp app;
};

TEST_F(EnvSheetTest, TheMenusSheetHasEightPagesTheFirstRunsSeven) {
  EnvSheetDialog sheet(app, qor::kEnvPageCount);
  EXPECT_EQ(sheet.windowTitle().toStdString(), "ＭＯＲＵＫＡ　環境設定");
  std::vector<std::string> captions;
  for (int i = 0; i < sheet.Tabs()->count(); ++i) captions.push_back(sheet.Tabs()->tabText(i).toStdString());
  // Other tests cast an EnvPageId to a tab index, so the tabs must stand in the order of that
  // enumeration.
  EXPECT_EQ(captions, (std::vector<std::string>{"全般", "タイマ", "音声", "行先", "ｶﾚﾝﾀﾞｰ", "メール", "個人", "同時起動"}));
  EnvSheetDialog firstRun(app, qor::kFirstRunPageCount);
  EXPECT_EQ(firstRun.Tabs()->count(), 7);
}

// A fresh user who shows every page and presses OK gets every key the pages write always,
// with its default, in page order; the keys kept in memory stay unwritten while unchanged.
TEST_F(EnvSheetTest, AFreshUserGetsTheDefaultsOfEveryPageInPageOrder) {
  EnvSheetDialog sheet(app, qor::kEnvPageCount);
  ShowEveryPage(sheet);
  // The 20 is shown but does not appear in the file below, since MailCheckSec is one of the keys
  // kept in memory and did not change.
  EXPECT_EQ(On<QLineEdit>(sheet, EnvPageId::kTimer, 1073)->text(), "20");
  EXPECT_EQ(On<QComboBox>(sheet, EnvPageId::kCale, 1061)->currentText(), "３０分");
  EXPECT_EQ(On<QLabel>(sheet, EnvPageId::kMain, qor::kNetDirLabel)->text().toStdString(), net);
  sheet.accept();
  ASSERT_EQ(sheet.result(), QDialog::Accepted);
  // Compares the whole file, so an extra key, a missing one or a changed order fails as well.
  // Colours are decimal numbers with red in the lowest byte: 255 is red for Sunday and 16711680,
  // which is 0xFF0000, is blue for Saturday.
  EXPECT_EQ(ReadBytes(UserIni()),
            IniBytes({"[Environment]", "Title=", "MailSend=0", "LoginCheck=0", "BbsCheck=1", "Fortune=0",
                      "AddCheck=1", "EndReturn=0", "EndText=帰宅", "StartBord=1", "StartIcon=0",
                      "StartText=在席", "ConfidentialColor=0", "BordAutoUpdateSec=0",
                      "[Wave]", "MailWave=0", "MailWaveFile=", "DestWave=0", "DestWaveFile=", "ReturnWave=0",
                      "ReturnWaveFile=", "AlarmWave=0", "AlarmWaveFile=", "MsgWave=0", "MsgWaveFile=",
                      "[Bord]", "StartColor=255", "EndColor=16711680", "ZeroSpace=0",
                      "[Calendar]", "TimeSpan=30", "Start=0", "After=7", "Before=0", "SundayColor=255",
                      "MondayColor=0", "TuesdayColor=0", "WednesdayColor=0", "ThursdayColor=0",
                      "FridayColor=0", "SaturdayColor=16711680", "HolidayColor=255", "BkColor=16777215",
                      "SelectColor=65535", "LineColor=12632256",
                      "[Mail]", "MailCR=0", "SendEnd=0",
                      "[Personal]", "BirthDay=00000000",
                      "[Autoexec]", "Bord=0", "Cale=0", "Memo=0", "Tel=0"}));
  EXPECT_EQ(ReadBytes(MachineIni()), IniBytes({"[Environment]", "ExecCheck=0", "NameNumber=0"}));
  // The destination page was shown, so its list is saved too, and an empty list leaves an empty
  // file behind.
  EXPECT_EQ(ReadBytes(net + "/001/regist.qor"), "") << "nobody shown yet";
}

// Every control of every page, typed, written, and shown again by the next sheet.
TEST_F(EnvSheetTest, EveryPagesControlsRoundTripThroughTheSettingsFiles) {
  // One control with the value to enter and the profile entry expected afterwards. The type of the
  // control decides how typed is read, so a new row needs no further code as long as it is a
  // check, a list or an edit.
  struct Case {
    EnvPageId page;
    int id;
    const char* typed;      // a check "1"/"0", a list its index, an edit its text
    const char* section;    // nullptr: the key is another row's
    const char* key;
    const char* stored;
    bool machine = false;
  };
  // The typed value and the stored one differ in places. The three birthday edits share one key,
  // so month 3, day 12 and year 1965 become 19650312 with zeros filled in, and only the row of
  // 1055 checks it. For the time unit, 6 is both the list index and the minutes. "abc" as a period
  // is stored as typed.
  const Case cases[] = {
      {EnvPageId::kMain, 1148, "総務部", "Environment", "Title", "総務部"},
      {EnvPageId::kMain, 1113, "0", "Environment", "WindowPos", "0"},
      {EnvPageId::kMain, 1137, "0", "Environment", "MailPopup", "0"},
      {EnvPageId::kMain, 1001, "1", "Environment", "MailSend", "1"},
      {EnvPageId::kMain, 1250, "0", "Environment", "BbsCheck", "0"},
      {EnvPageId::kMain, 1117, "1", "Environment", "ConfidentialColor", "1"},
      {EnvPageId::kMain, 1072, "0", "Environment", "AddCheck", "0"},
      {EnvPageId::kMain, 1002, "1", "Environment", "LoginCheck", "1"},
      {EnvPageId::kMain, 1003, "1", "Environment", "ExecCheck", "1", true},
      {EnvPageId::kMain, 1231, "1", "Environment", "Fortune", "1"},
      {EnvPageId::kMain, 1251, "1", "Environment", "Minimize", "1"},
      {EnvPageId::kMain, 1253, "1", "Environment", "EndReturn", "1"},
      {EnvPageId::kMain, 1149, "外出", "Environment", "EndText", "外出"},
      {EnvPageId::kMain, 1254, "0", "Environment", "StartBord", "0"},
      {EnvPageId::kMain, 1150, "出社", "Environment", "StartText", "出社"},
      {EnvPageId::kMain, 1256, "1", "Environment", "StartIcon", "1"},
      {EnvPageId::kTimer, 1073, "30", "Environment", "MailCheckSec", "30"},
      {EnvPageId::kTimer, 1076, "abc", "Environment", "MsgCheckSec", "abc"},
      {EnvPageId::kTimer, 1079, "5", "Environment", "ChatCheckSec", "5"},
      {EnvPageId::kTimer, 1082, "0", "Environment", "BbsCheckSec", "0"},
      {EnvPageId::kTimer, 1083, "15", "Environment", "BordAutoUpdateSec", "15"},
      {EnvPageId::kSound, 1109, "1", "Wave", "MailWave", "1"},
      {EnvPageId::kSound, 1247, "/snd/mail.wav", "Wave", "MailWaveFile", "/snd/mail.wav"},
      {EnvPageId::kSound, 1110, "1", "Wave", "DestWave", "1"},
      {EnvPageId::kSound, 1248, "/snd/dest.wav", "Wave", "DestWaveFile", "/snd/dest.wav"},
      {EnvPageId::kSound, 1257, "1", "Wave", "ReturnWave", "1"},
      {EnvPageId::kSound, 1258, "/snd/ret.wav", "Wave", "ReturnWaveFile", "/snd/ret.wav"},
      {EnvPageId::kSound, 1261, "1", "Wave", "AlarmWave", "1"},
      {EnvPageId::kSound, 1262, "/snd/alarm.wav", "Wave", "AlarmWaveFile", "/snd/alarm.wav"},
      {EnvPageId::kSound, 1111, "1", "Wave", "MsgWave", "1"},
      {EnvPageId::kSound, 1249, "/snd/msg.wav", "Wave", "MsgWaveFile", "/snd/msg.wav"},
      {EnvPageId::kDest, 1295, "1", "Bord", "ZeroSpace", "1"},
      {EnvPageId::kCale, 1061, "6", "Calendar", "TimeSpan", "6"},  // ６分
      {EnvPageId::kCale, 1059, "1", "Calendar", "Start", "1"},
      {EnvPageId::kCale, 1288, "14", "Calendar", "After", "14"},
      {EnvPageId::kCale, 1287, "3", "Calendar", "Before", "3"},
      {EnvPageId::kMail, 1052, "72", "Mail", "MailCR", "72"},
      {EnvPageId::kMail, 1289, "1", "Mail", "SendEnd", "1"},
      {EnvPageId::kPersonal, 1053, "3", nullptr, nullptr, nullptr},
      {EnvPageId::kPersonal, 1054, "12", nullptr, nullptr, nullptr},
      {EnvPageId::kPersonal, 1055, "1965", "Personal", "BirthDay", "19650312"},
      {EnvPageId::kExec, 1228, "1", "Autoexec", "Bord", "1"},
      {EnvPageId::kExec, 1234, "1", "Autoexec", "Cale", "1"},
      {EnvPageId::kExec, 1229, "0", "Autoexec", "Memo", "0"},
      {EnvPageId::kExec, 1235, "1", "Autoexec", "Tel", "1"},
  };
  // Looks each control up by its base type and leaves the cast to the callback. The assertion ends
  // only this lambda, so the test itself carries on after a missing control.
  const auto each = [&](EnvSheetDialog& sheet, const std::function<void(const Case&, QWidget*)>& run) {
    for (const Case& c : cases) {
      QWidget* control = On<QWidget>(sheet, c.page, c.id);
      ASSERT_NE(control, nullptr) << c.id;
      run(c, control);
    }
  };
  {
    EnvSheetDialog sheet(app, qor::kEnvPageCount);
    ShowEveryPage(sheet);
    // Just one of the three casts can succeed for a control, the others give null. The second pass
    // further down uses the same pattern to compare instead of set.
    each(sheet, [](const Case& c, QWidget* control) {
      if (auto* check = qobject_cast<QCheckBox*>(control)) check->setChecked(std::string(c.typed) == "1");
      if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::fromUtf8(c.typed));
      if (auto* list = qobject_cast<QComboBox*>(control)) list->setCurrentIndex(std::atoi(c.typed));
    });
    // A colour from the colour dialog, as its reference 0x00BBGGRR.
    OnNextDialog([](QDialog& dialog) {
      static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0x12, 0x34, 0x56));
      dialog.accept();
    });
    // click() returns only after the colour dialog has closed, which is why the handler had to be
    // queued before it.
    On<QPushButton>(sheet, EnvPageId::kCale, 1271)->click();  // 土曜日の色
    sheet.accept();
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
  }
  // Reads the files directly, without the sheet, so an error that cancels out between writing and
  // showing would still be noticed.
  for (const Case& c : cases) {
    if (!c.key) continue;
    EXPECT_EQ(qor::ReadProfileString(c.section, c.key, "-", c.machine ? MachineIni() : UserIni()), c.stored)
        << c.key;
  }
  // The chosen red 0x12, green 0x34 and blue 0x56 come out in reverse order as 0x563412, stored in
  // decimal as 5649426.
  EXPECT_EQ(User("Calendar", "SaturdayColor"), std::to_string(0x563412));
  // The values kept in memory follow.
  EXPECT_EQ(app.title, "総務部");
  EXPECT_EQ(app.mailCheckSec, 30);
  // The file keeps the text "abc", but as a number it is 0. This is also why the next sheet shows
  // "0" in that edit.
  EXPECT_EQ(app.msgCheckSec, 0);
  EXPECT_FALSE(app.mailPopup);
  EXPECT_TRUE(app.minimize);

  // A second sheet on the same app has to show the values from the files and from memory, which
  // tests loading independently of the first sheet's controls.
  EnvSheetDialog again(app, qor::kEnvPageCount);
  ShowEveryPage(again);
  each(again, [](const Case& c, QWidget* control) {
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
      EXPECT_EQ(check->isChecked(), std::string(c.typed) == "1") << c.id;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      // A period shows the number in memory.
      EXPECT_EQ(edit->text().toStdString(), c.id == 1076 ? "0" : c.typed) << c.id;
    }
    if (auto* list = qobject_cast<QComboBox*>(control)) {
      EXPECT_EQ(list->currentIndex(), std::atoi(c.typed)) << c.id;
    }
  });
  // The label beside the colour button carries its colour in the property "reference", as the same
  // number that is stored.
  EXPECT_EQ(On<QLabel>(again, EnvPageId::kCale, 1282)->property("reference").toString().toStdString(),
            std::to_string(0x563412));
}

TEST_F(EnvSheetTest, KeysKeptInMemoryAreWrittenOnlyWhenTheyChange) {
  qor::WriteProfileString("Environment", "MailCheckSec", "20", UserIni());
  qor::WriteProfileString("Environment", "NameNumber", "2", MachineIni());
  // The two keys were written behind the app's back. Without this call memory would still hold the
  // old values, and the sheet would compare its controls with those.
  app.ReadUserSettings();
  {
    EnvSheetDialog sheet(app, qor::kEnvPageCount);
    sheet.Tabs()->setCurrentIndex(static_cast<int>(EnvPageId::kTimer));
    // The machine setting names user 2, so the page shows 鈴木 although the app runs as user 1.
    EXPECT_EQ(On<QLabel>(sheet, EnvPageId::kMain, qor::kUserNameLabel)->text(), "鈴木");
    // Compared as numbers, "020" equals the 20 in memory, so the file keeps "20" and not the text
    // typed.
    On<QLineEdit>(sheet, EnvPageId::kTimer, 1073)->setText("020");  // the same number
    sheet.accept();
  }
  // MailCheckSec stands first because it was in the file before the sheet wrote. There is no
  // [Wave] or later section, since only the first page, current from the start, and the timer page
  // were shown.
  EXPECT_EQ(ReadBytes(UserIni()), IniBytes({"[Environment]", "MailCheckSec=20", "Title=", "MailSend=0",
                                            "LoginCheck=0", "BbsCheck=1", "Fortune=0", "AddCheck=1",
                                            "EndReturn=0", "EndText=帰宅", "StartBord=1", "StartIcon=0",
                                            "StartText=在席", "ConfidentialColor=0", "BordAutoUpdateSec=0"}))
      << "only the two shown pages, the unchanged keys in memory not at all";
  EXPECT_EQ(Machine("AutoLogin"), "-");
  EXPECT_EQ(Machine("NameNumber"), "2");

  // Unchecking the automatic login writes it and the user number 0.
  {
    EnvSheetDialog sheet(app, qor::kEnvPageCount);
    // AutoLogin was missing from the file until now, as it had not changed. Unchecking it writes 0
    // and also sets NameNumber back from 2 to 0.
    On<QCheckBox>(sheet, EnvPageId::kMain, qor::kAutoLoginCheck)->setChecked(false);
    sheet.accept();
  }
  EXPECT_EQ(Machine("AutoLogin"), "0");
  EXPECT_EQ(Machine("NameNumber"), "0");
  EXPECT_EQ(app.autoLogin, 0);
}

TEST_F(EnvSheetTest, CancelAndPagesNeverShownWriteNothing) {
  {
    EnvSheetDialog sheet(app, qor::kEnvPageCount);
    ShowEveryPage(sheet);
    On<QLineEdit>(sheet, EnvPageId::kMain, 1148)->setText("x");
    // All pages were shown and an edit was changed, so only Cancel can be the reason that none of
    // the three files comes into being.
    sheet.reject();
  }
  EXPECT_FALSE(Exists(UserIni()));
  EXPECT_FALSE(Exists(MachineIni()));
  EXPECT_FALSE(Exists(net + "/001/regist.qor"));
  EXPECT_EQ(app.title, "");

  // A stored time unit selects its entry; one that no entry has selects none, and OK
  // leaves it as it was.
  qor::WriteProfileString("Calendar", "TimeSpan", "15", UserIni());
  {
    // This sheet ends with its block and without OK, so it writes nothing before the next value is
    // stored.
    EnvSheetDialog fifteen(app, qor::kEnvPageCount);
    fifteen.Tabs()->setCurrentIndex(static_cast<int>(EnvPageId::kCale));
    EXPECT_EQ(On<QComboBox>(fifteen, EnvPageId::kCale, 1061)->currentText(), "１５分");
  }
  qor::WriteProfileString("Calendar", "TimeSpan", "7", UserIni());
  // No entry of the list matches 9 either, so Start has to survive OK in the same way as the time
  // unit.
  qor::WriteProfileString("Calendar", "Start", "9", UserIni());
  EnvSheetDialog sheet(app, qor::kEnvPageCount);
  sheet.Tabs()->setCurrentIndex(static_cast<int>(EnvPageId::kCale));
  EXPECT_EQ(On<QComboBox>(sheet, EnvPageId::kCale, 1061)->currentIndex(), -1);
  sheet.accept();
  EXPECT_EQ(User("Calendar", "TimeSpan"), "7");
  EXPECT_EQ(User("Calendar", "Start"), "9");
  // The sound page was never shown, so even its keys with plain defaults are missing.
  EXPECT_EQ(User("Wave", "MailWave"), "-");
}

TEST_F(EnvSheetTest, DaysThatAreNoWholeNumberAndWritesThatFailAreTold) {
  MessageCapture boxes;
  {
    EnvSheetDialog sheet(app, qor::kEnvPageCount);
    ShowEveryPage(sheet);
    // Goes back to the first tab so that the later check proves something: it is OK that brings up
    // the calendar page holding the bad value.
    sheet.Tabs()->setCurrentIndex(0);
    On<QLineEdit>(sheet, EnvPageId::kCale, 1287)->setText("3日");
    sheet.accept();
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), static_cast<int>(EnvPageId::kCale));
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"整数を入力してください。"});
    // The values are checked before the first write. Even the pages without a mistake must not
    // reach the file when one page is refused.
    EXPECT_FALSE(Exists(UserIni())) << "nothing is written";
  }
  boxes.Clear();
  fs::create_directory(net + "/001/regist.qor");  // a folder where the displayed users belong
  {
    EnvSheetDialog sheet(app, qor::kEnvPageCount);
    // The displayed users are written only once their page was shown. Without this line OK would
    // not touch the blocked path and would succeed.
    sheet.Tabs()->setCurrentIndex(static_cast<int>(EnvPageId::kDest));
    sheet.accept();
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{net + "/001/regist.qor に書き込めません\n設定の一部が保存されていません"});
  }
  boxes.Clear();
  // The folder gone does not exist, so the settings file cannot be created. The page has many keys
  // to write, yet the user must see just one message.
  app.userSettingsPath = net + "/gone/qor.ini";
  EnvSheetDialog sheet(app, qor::kEnvPageCount);
  sheet.accept();
  EXPECT_NE(sheet.result(), QDialog::Accepted);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　環境設定");
  EXPECT_EQ(boxes.Shown()[0].text, net + "/gone/qor.ini に書き込めません\n設定の一部が保存されていません");
}

// An edit that stands beside another control reads on with it, left to right.
TEST_F(EnvSheetTest, EditsBesideAnotherControlReadOnInItsRow) {
  struct Case {
    EnvPageId page;
    int id;  // a control of the row
    std::vector<std::string> row;  // labels and checks by their text, edits as "#id"
  };
  const Case cases[] = {
      {EnvPageId::kCale, 1287, {"選択日付の", "#1287", "日前から", "#1288", "日後まで表示"}},
      {EnvPageId::kMain, 1149, {"終了時に行先を帰宅にする", "#1149"}},
      {EnvPageId::kMain, 1150, {"起動時に行先を在席にする", "#1150"}},
  };
  EnvSheetDialog sheet(app, qor::kEnvPageCount);
  for (const Case& c : cases) {
    QWidget* control = On<QWidget>(sheet, c.page, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    QGridLayout* grid = nullptr;
    // The page's layout holds nested layouts, one for each group of controls. The loop picks the
    // grid that contains this control and skips those that are no grid.
    QLayout* page = control->parentWidget()->layout();
    for (int i = 0; i < page->count(); ++i) {
      auto* candidate = qobject_cast<QGridLayout*>(page->itemAt(i)->layout());
      if (candidate && candidate->indexOf(control) >= 0) grid = candidate;
    }
    ASSERT_NE(grid, nullptr);
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(control), &row, &column, &rows, &columns);
    std::vector<std::string> texts;
    // Walks the row from left to right. itemAtPosition returns the same item for each column it
    // spans, so a cell equal to its left neighbour is skipped and a wide label is counted once.
    // Empty cells and items without a widget are skipped too.
    for (int col = 0; col < grid->columnCount(); ++col) {
      QLayoutItem* item = grid->itemAtPosition(row, col);
      if (!item || !item->widget() || (col > 0 && grid->itemAtPosition(row, col - 1) == item)) continue;
      QWidget* widget = item->widget();
      if (auto* label = qobject_cast<QLabel*>(widget)) texts.push_back(label->text().toStdString());
      else if (auto* check = qobject_cast<QCheckBox*>(widget)) texts.push_back(check->text().toStdString());
      else texts.push_back("#" + widget->objectName().toStdString());
    }
    EXPECT_EQ(texts, c.row) << c.id;
  }
}

// 聞く plays the file its row names, whatever the switch says; 参照 puts the chosen file in
// the row's edit.
TEST_F(EnvSheetTest, EachSoundRowPlaysAndChoosesItsOwnFile) {
  const std::string log = root / "sound.log";
  // The log path is set in the environment of this process, so it must be removed again at the end
  // or later tests would go on logging to a deleted folder.
  setenv("QOR_SOUND_LOG", log.c_str(), 1);
  // The ids of one row's edit, play button and choose button, with the title its file dialog must
  // have. The title tells whether the button opened the dialog of its own row.
  struct Row {
    int edit, play, browse;
    const char* title;
  };
  const Row rows[] = {
      {1247, 188, 184, "ＭＯＲＵＫＡ　メール受信時に鳴らすファイル選択"},
      {1248, 1090, 1088, "ＭＯＲＵＫＡ　行先入力時に鳴らすファイル選択"},
      {1258, 1259, 1260, "ＭＯＲＵＫＡ　在席時に鳴らすファイル選択"},
      {1262, 1263, 1264, "ＭＯＲＵＫＡ　予定アラーム時に鳴らすファイル選択"},
      {1249, 189, 185, "ＭＯＲＵＫＡ　メッセージ受信時に鳴らすファイル選択"},
  };
  EnvSheetDialog sheet(app, qor::kEnvPageCount);
  sheet.Tabs()->setCurrentIndex(static_cast<int>(EnvPageId::kSound));
  std::string expected;
  for (const Row& row : rows) {
    const std::string file = root / (std::to_string(row.edit) + ".wav");
    // The file has to exist so that the dialog can select and accept it. Its content is not a
    // playable sound, and the file is gone again before the play button is pressed.
    WriteBytes(file, "RIFF");
    std::string title;
    // The title may be captured by reference because click() below does not return before the
    // handler has run and the dialog is closed.
    OnNextDialog([&title, file](QDialog& dialog) {
      title = dialog.windowTitle().toStdString();
      static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file));
      dialog.accept();
    });
    On<QPushButton>(sheet, EnvPageId::kSound, row.browse)->click();
    EXPECT_EQ(title, row.title);
    EXPECT_EQ(On<QLineEdit>(sheet, EnvPageId::kSound, row.edit)->text().toStdString(), file);
    // Gone again, it plays the default sound: the log still names the file.
    fs::remove(file);
    On<QPushButton>(sheet, EnvPageId::kSound, row.play)->click();
    // Grows by one line for each row, and the whole log is compared at the end, so a button that
    // plays another row's file, plays twice or not at all is caught. No switch on this page was
    // turned on.
    expected += "{\"sound\":\"" + file + "\"}\n";
  }
  unsetenv("QOR_SOUND_LOG");
  EXPECT_EQ(ReadBytes(log), expected);
}

// 変更 binds this PC to the chosen user only with that user's password.
TEST_F(EnvSheetTest, TheUserChangeNeedsTheChosenUsersPassword) {
  qor::PasswordHolder password;
  // Only user 2 gets a password file. It lies in that user's own folder, 002, and not in the
  // folder of the user who is logged in.
  ASSERT_TRUE(password.WritePasswordFile(net + "/002/qor.qor", "himitsu"));
  MessageCapture boxes;
  // Runs the change through two dialogs. The handler for the password dialog is queued from within
  // the one for the user list, before that list is accepted, because the second dialog opens as a
  // result of it. Row 1 is the second registered user, 鈴木.
  const auto changeTo = [&](EnvSheetDialog& sheet, const char* typed) {
    OnNextDialog([typed](QDialog& select) {
      auto* list = select.findChild<qor::CListViewEx*>("1055");
      list->selectionModel()->setCurrentIndex(list->model()->index(1, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      OnNextDialog([typed](QDialog& input) {
        input.findChild<QLineEdit*>("1016")->setText(QString::fromUtf8(typed));
        input.accept();
        // Without this the password dialog would stay open after a wrong password and the click
        // would never return. After the right one it is already closed and the line does nothing.
        if (input.isVisible()) input.reject();  // a wrong password keeps it open
      });
      select.accept();
    });
    On<QPushButton>(sheet, EnvPageId::kMain, 1007)->click();
  };
  EnvSheetDialog sheet(app, qor::kEnvPageCount);
  On<QLineEdit>(sheet, EnvPageId::kMain, 1148)->setText("総務");
  changeTo(sheet, "wrong");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"パスワードが違います"});
  // The refused password leaves the page as it was, with no user name. The second attempt adds no
  // message, so the count stays at one.
  EXPECT_EQ(On<QLabel>(sheet, EnvPageId::kMain, qor::kUserNameLabel)->text(), "");
  changeTo(sheet, "himitsu");
  EXPECT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(On<QLabel>(sheet, EnvPageId::kMain, qor::kUserNameLabel)->text(), "鈴木");
  EXPECT_EQ(On<QLineEdit>(sheet, EnvPageId::kMain, 1148)->text(), "総務") << "the page keeps what was typed";
  sheet.accept();
  // The new user number is written by OK. The title still goes to the settings file of user 1,
  // since the running app has not changed its user.
  EXPECT_EQ(Machine("NameNumber"), "2");
  EXPECT_EQ(User("Environment", "Title"), "総務");
}

// OK from the launcher's command: the title follows Title, or the display name without one,
// and the tray icon follows TrayIcon.
TEST_F(EnvSheetTest, OkFromTheLauncherRetitlesTheMainWindow) {
  // Catches the message boxes for the whole test, so the one about the picture cannot stop it. It
  // must exist before the document and the frame are made.
  MessageCapture pictureBoxes;  // the launcher folder has no picture
  app.ownRecord.name = "山田";
  const std::string launcher = root / "launcher";
  fs::create_directories(launcher);
  const qor::test::TestContext programContext("QorMain");
  qor::CQorMainDoc document(programContext, launcher);
  qor::CMainFrame frame(app, document);
  auto* view = new qor::CQorMainView(app, document, frame);
  frame.SetView(view);
  view->OnInitialUpdate();
  // The second round clears the title again, which must bring back the name from the own record,
  // 山田, and not keep 総務部.
  for (const char* title : {"総務部", ""}) {
    OnNextDialog([title](QDialog& sheet) {
      sheet.findChild<QLineEdit*>("1148")->setText(QString::fromUtf8(title));
      sheet.accept();
    });
    ASSERT_TRUE(frame.RunCommand(qor::kIdSettings));
    EXPECT_EQ(document.Title().toStdString(), *title ? title : "山田");
  }
  // The tray switched off brings the window back at once.
  app.trayIcon = true;
  // Recreates the state of a launcher that lives in the tray: the setting is on in memory and the
  // window is hidden. Unchecking the box is then a real change, so TrayIcon is written as 0.
  frame.hide();
  OnNextDialog([](QDialog& sheet) {
    sheet.findChild<QCheckBox*>(QString::number(qor::kTrayIconCheck))->setChecked(false);
    sheet.accept();
  });
  ASSERT_TRUE(frame.RunCommand(qor::kIdSettings));
  EXPECT_FALSE(app.trayIcon);
  EXPECT_TRUE(frame.isVisible());
  EXPECT_EQ(User("Environment", "TrayIcon"), "0");

  // An OK that could not write everything is told; what it did write takes effect also when
  // the sheet then ends with Cancel.
  fs::create_directory(net + "/001/regist.qor");
  OnNextDialog([](QDialog& sheet) {
    // Shows the page whose file is blocked by the folder made above, so one part of OK fails while
    // the title on the first page is written.
    sheet.findChild<QTabWidget*>()->setCurrentIndex(static_cast<int>(EnvPageId::kDest));
    sheet.findChild<QLineEdit*>("1148")->setText(QString::fromUtf8("営業部"));
    sheet.accept();
    // The failed OK leaves the sheet open, so it has to be cancelled here or RunCommand would
    // never return.
    sheet.reject();
  });
  ASSERT_TRUE(frame.RunCommand(qor::kIdSettings));
  // Looks at the last message only, because the boxes about the picture may have come before it.
  EXPECT_EQ(pictureBoxes.Texts().back(), net + "/001/regist.qor に書き込めません\n設定の一部が保存されていません");
  EXPECT_EQ(User("Environment", "Title"), "営業部");
  EXPECT_EQ(document.Title().toStdString(), "営業部");
  frame.EndSession();
}

}  // namespace
