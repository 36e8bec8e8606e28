/*
 * Starts CMainApp through InitInstance with its dialogs replaced by lambdas that log a name and
 * give a preset answer. The tests first write settings into a temporary PC and network folder,
 * then start an app and compare the logged dialogs, the captured message boxes and the settings
 * written back. A successful start leaves login.qor in the user's folder, so a test that starts
 * several apps deletes it in between to keep the next check meaningful.
 */
#include "main/main_app.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "main/daily_fortune.h"
#include "main/initial_setup.h"
#include "main/name_registration.h"
#include "main/support/scoped_pc.h"
#include "support/message_capture.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/user_records.h"
#include "platform/profile_string.h"

namespace {

using namespace qor::test;

namespace fs = std::filesystem;
using qor::CMainApp;

class MainAppTest : public ::testing::Test {
 protected:
  MainAppTest() : pc(root.Path()) {
    net = root / "net";
    fs::create_directories(net);
    // The lambdas read the answer members when they are called, so a test can change an answer
    // after construction.
    dialogs.initialSetup = [this](CMainApp&) { return Called("setup", setupAnswer); };
    dialogs.settingsSheet = [this](CMainApp&) { Called("sheet", true); };
    dialogs.login = [this](CMainApp& app) {
      // The user number has to be set before true is returned, since the start goes on to write
      // its marker into that user's folder, 001 here.
      if (loginAnswer) app.SetUserNumber(1);
      return Called("login", loginAnswer);
    };
    dialogs.passwordInput = [this](CMainApp&) { return Called("password", passwordAnswer); };
  }

  bool Called(const std::string& name, bool answer) {
    called.push_back(name);
    return answer;
  }

  // A PC that has run before, for user 1 with this PC as its own.
  void SetUpPc(const std::string& autoLogin = "1", const std::string& number = "1") {
    // An older version than the "0.41" a start writes back.
    Machine("Version", "0.30");
    Machine("NetDir", net);
    Machine("AutoLogin", autoLogin);
    Machine("NameNumber", number);
    // User 1's folder is made whatever number is passed. An existing folder is no error, so a loop
    // may call this again.
    fs::create_directories(net + "/001");
  }
  // A bare file name means the machine settings, which land under pc.windir; the user settings
  // need the full path.
  void Machine(const std::string& key, const std::string& value) {
    qor::WriteProfileString("Environment", key, value, "qor.ini");
  }
  void User(const std::string& key, const std::string& value) {
    qor::WriteProfileString("Environment", key, value, net + "/001/qor.ini");
  }
  bool Start(CMainApp& app, const std::string& commandLine = "") {
    return app.InitInstance(commandLine, dialogs);
  }
  // Looks in user 1's folder only; a start as another user needs its own check.
  bool Marker() const { return fs::exists(net + "/001/login.qor"); }

  // root must stay declared before pc: members are initialised in declaration order, and pc is
  // built from root's path.
  TempFolder root;
  ScopedPc pc;
  std::string net;
  CMainApp::Dialogs dialogs;
  std::vector<std::string> called;
  bool setupAnswer = true, loginAnswer = true, passwordAnswer = true;
};

TEST_F(MainAppTest, FirstRunRegistersThenLaterStartsReadTheMachineSettings) {
  setupAnswer = false;
  MessageCapture boxes({qor::MessageAnswer::kYes});
  CMainApp cancelled;
  EXPECT_FALSE(Start(cancelled));
  EXPECT_EQ(called, std::vector<std::string>{"setup"});
  // A cancelled setup must leave no settings file, so the next start is again a first run.
  EXPECT_FALSE(fs::exists(pc.windir + "/qor.ini"));

  called.clear();
  // Runs the setup logic without its dialog. The && chain keeps the order and stops at the first
  // failing step. It does not log itself, hence only "sheet" is expected below.
  dialogs.initialSetup = [&](CMainApp& app) {
    qor::InitialSetup setup(app);
    qor::NameRegistration registration(app, nullptr);
    return setup.SetNetDirText(net + "/") && setup.PrepareRegistration() &&
           registration.Submit("山田太郎", "yamada") && setup.FinishRegistration();
  };
  CMainApp first;
  ASSERT_TRUE(Start(first));
  EXPECT_EQ(called, std::vector<std::string>{"sheet"});
  EXPECT_EQ(first.ownRecord.GetName(), "山田太郎");
  EXPECT_EQ(first.userSettingsPath, net + "/001/qor.ini");
  EXPECT_TRUE(Marker());
  first.DeleteLoginMarker();
  first.ExitInstance();

  called.clear();
  // Puts the old version back, so that reading "0.41" afterwards proves this start rewrote it.
  Machine("Version", "0.30");
  CMainApp later;
  ASSERT_TRUE(Start(later));
  EXPECT_TRUE(called.empty());
  EXPECT_EQ(qor::ReadProfileString("Environment", "Version", "", "qor.ini"), "0.41");
  EXPECT_EQ(later.netDir, net);
  // The folder name is the user number padded to three digits: 1 gives "001".
  EXPECT_EQ(later.folderText, "001");
}

TEST_F(MainAppTest, MissingNetworkFolderIsToldWithItsPathAsCaption) {
  SetUpPc();
  Machine("NetDir", root / "gone");
  MessageCapture boxes;
  CMainApp app;
  EXPECT_FALSE(Start(app));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, root / "gone");
  EXPECT_EQ(boxes.Shown()[0].text,
            "ネットワークに接続されていますか？\nドライブが認識できません。\n確認して起動しなおして下さい。");
  EXPECT_TRUE(called.empty());
}

TEST_F(MainAppTest, WhichDialogsTheStartShows) {
  // Login opens when AutoLogin is "0" or the number names no user folder (0, 1000, -1). Password
  // opens when an automatic login meets LoginCheck "1"; the row "0", "1", "1" shows that a login
  // is not followed by a password as well.
  struct Case {
    const char* autoLogin;
    const char* number;
    const char* loginCheck;
    bool loginAnswer, passwordAnswer;
    std::vector<std::string> called;
    bool started;
  } cases[] = {
      {"1", "1", "0", true, true, {}, true},
      {"1", "0", "0", true, true, {"login"}, true},
      {"1", "0", "0", false, true, {"login"}, false},
      {"1", "1000", "0", true, true, {"login"}, true},  // names no user folder
      {"1", "-1", "0", true, true, {"login"}, true},
      {"0", "1", "1", true, true, {"login"}, true},
      {"1", "1", "1", true, true, {"password"}, true},
      {"1", "1", "1", true, false, {"password"}, false},
  };
  for (const Case& c : cases) {
    SetUpPc(c.autoLogin, c.number);
    User("LoginCheck", c.loginCheck);
    loginAnswer = c.loginAnswer;
    passwordAnswer = c.passwordAnswer;
    called.clear();
    CMainApp app;
    EXPECT_EQ(Start(app), c.started) << c.autoLogin << c.number << c.loginCheck;
    EXPECT_EQ(called, c.called) << c.autoLogin << c.number << c.loginCheck;
    EXPECT_EQ(Marker(), c.started);
    // Without this, the marker of a started row would still be there when the following refused
    // row expects none.
    app.DeleteLoginMarker();
  }
}

TEST_F(MainAppTest, StartMessageAndTheFortuneOnceADay) {
  SetUpPc();
  WriteBytes(net + "/info.txt", "\x96\x7B\x93\xFA\x82\xCD\x8B\x78\x82\xDD\r\n");  // 本日は休み
  User("Fortune", "1");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The same text form the program stores in AccessDate, so the two can be compared directly.
  const std::string today = qor::DailyFortune::DayText(local);
  {
    MessageCapture boxes;
    CMainApp app;
    ASSERT_TRUE(Start(app));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    // The start message comes before the fortune.
    EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　起動メッセージ");
    EXPECT_EQ(boxes.Shown()[0].text, "本日は休み\r\n");
    EXPECT_EQ(boxes.Shown()[1].caption, "ＭＯＲＵＫＡ　占い");
    EXPECT_EQ(qor::ReadProfileString("Environment", "AccessDate", "", net + "/001/qor.ini"), today);
    app.DeleteLoginMarker();
  }
  {
    // An empty info.txt still brings up a box, with empty text.
    WriteBytes(net + "/info.txt", "");
    MessageCapture boxes;
    CMainApp app;
    ASSERT_TRUE(app.InitInstance("", dialogs));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{""});  // no second fortune today
    app.DeleteLoginMarker();
    // Any stored day other than today makes the fortune due again. The first call stores today, so
    // the second returns false.
    User("AccessDate", "000000");
    boxes.Clear();
    EXPECT_TRUE(app.ShowDailyFortune());
    EXPECT_FALSE(app.ShowDailyFortune());
    User("Fortune", "0");
    User("AccessDate", "991231");
    EXPECT_FALSE(app.ShowDailyFortune());
    // With the fortune switched off the stored day stays untouched too.
    EXPECT_EQ(qor::ReadProfileString("Environment", "AccessDate", "", net + "/001/qor.ini"), "991231");
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
}

TEST_F(MainAppTest, ExecCheckStopsASecondInstanceAndTheCommandLineNamesTheSettings) {
  SetUpPc();
  qor::SingleInstance first;
  ASSERT_TRUE(first.Hold(CMainApp::kInstanceName));
  CMainApp beside;
  // ExecCheck is not set yet, so the held instance name does not stop this start.
  ASSERT_TRUE(Start(beside));
  beside.DeleteLoginMarker();
  beside.ExitInstance();

  Machine("ExecCheck", "1");
  MessageCapture boxes;
  CMainApp second;
  EXPECT_FALSE(Start(second));
  // The refusal is silent and comes without a marker being written.
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_FALSE(Marker());
  first.Release();

  // Another settings file: machine and user settings of that name.
  qor::WriteProfileString("Environment", "Version", "0.41", "other.ini");
  qor::WriteProfileString("Environment", "NetDir", net, "other.ini");
  qor::WriteProfileString("Environment", "NameNumber", "2", "other.ini");
  CMainApp other;
  ASSERT_TRUE(Start(other, "other.ini"));
  EXPECT_EQ(other.iniName, "other.ini");
  // The name from the command line replaces qor.ini for both settings files. Folder 002 is not
  // created here, so the start has to make it.
  EXPECT_EQ(other.userSettingsPath, net + "/002/other.ini");
  EXPECT_TRUE(fs::exists(net + "/002/login.qor"));
  other.DeleteLoginMarker();
}

}  // namespace
