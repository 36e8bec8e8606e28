// QorMain started and closed from outside, as separate processes on their own PC folders.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QProcess>

#include <csignal>
#include <ctime>
#include <filesystem>

#include "support/cp932_texts.h"
#include "support/file_bytes.h"
#include "support/folder_snapshot.h"
#include "support/json_lines.h"
#include "support/program_sandbox.h"
#include "support/temp_folder.h"
#include "support/user_records.h"
#include "framework/password_holder.h"
#include "framework/whereabouts_record.h"
#include "platform/profile_string.h"
#include "platform/window_messages.h"
#include "platform/window_registry.h"
#include "support/qt_test_app.h"

namespace {

using namespace qor::test;

namespace fs = std::filesystem;

// One message box that the started program logged, with the answer it was given.
struct Box {
  std::string caption, text, answer;
};

class MainProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    windir = pc.WinDir();
    net = pc.NetDir();
    Machine("Version", "0.41");
    Machine("NetDir", net);
    Machine("AutoLogin", "1");
    Machine("NameNumber", "1");
    WriteBytes(net + "/regist.qor", PackedUser(1, "山田太郎", "yamada"));
  }

  // Also runs after a failed assertion, so no program outlives its test. For a process that has
  // already ended, kill() does nothing.
  void TearDown() override {
    for (auto& process : processes) {
      process->kill();
      process->waitForFinished(5000);
    }
  }

  void Machine(const std::string& key, const std::string& value) {
    // A full path, because this fixture does not redirect the PC folder of the test process
    // itself; only the started programs get it, through QOR_WINDIR.
    qor::WriteProfileString("Environment", key, value, windir + "/qor.ini");
  }
  void User(const std::string& key, const std::string& value) {
    qor::WriteProfileString("Environment", key, value, net + "/001/qor.ini");
  }

  QProcess& Start(const std::string& answers) {
    WriteBytes(pc.Answers(), answers);
    std::unique_ptr<QProcess> process = pc.Start("QorMain", "", {"QOR_UI_ANSWERS=" + pc.Answers()});
    EXPECT_NE(process->error(), QProcess::FailedToStart);
    processes.push_back(std::move(process));
    return *processes.back();
  }
  // A path in the sandbox beside its folders.
  std::string At(const std::string& name) const { return pc.Root() + "/" + name; }

  // The frame of that process, once it is registered.
  qor::WindowHandle FrameOf(const QProcess& process) {
    // Stays 0 if the process ends or the wait runs out before a frame appears, so callers compare
    // the result with 0 before they post to it. Matching the process id as well as the class keeps
    // the frames of two instances apart.
    qor::WindowHandle handle = 0;
    WaitFor([&] {
      for (const qor::WindowInfo& window : qor::EnumerateWindows()) {
        if (window.pid == process.processId() && window.className == "QorMain") handle = window.handle;
      }
      // Stops waiting as soon as the process is gone, since no frame can follow.
      return handle != 0 || process.state() == QProcess::NotRunning;
    });
    return handle;
  }

  std::vector<Box> Boxes() {
    std::vector<Box> boxes;
    for (const QJsonObject& o : JsonLines(pc.UiLog())) {
      boxes.push_back({o["caption"].toString().toStdString(), o["text"].toString().toStdString(),
                       o["answer"].toString().toStdString()});
    }
    return boxes;
  }

  bool Ended(QProcess& process) {
    return WaitFor([&] { return process.state() == QProcess::NotRunning; });
  }

  qor::WhereaboutsRecord Bord() {
    qor::WhereaboutsRecord record;
    EXPECT_TRUE(record.ReadWhereabouts(net + "/001/bord.qor"));
    return record;
  }

  ProgramSandbox pc;
  std::string windir, net;
  std::vector<std::unique_ptr<QProcess>> processes;
};

// The start record in its bytes: everything but the entry time is known in advance.
std::string ExpectedRecord(const std::string& destination, int state) {
  std::string record(256, '\0');
  record.replace(0, 8, kYamadaTaroCp932);
  record.replace(21, destination.size(), destination);
  record.replace(78, 8, kYamadaTaroCp932);
  record[112] = 8;
  record[113] = 45;
  record[115] = 17;
  record[116] = 30;
  record[254] = static_cast<char>(state);
  return record;
}

std::string WithoutEntryTime(std::string record) {
  // Blanks bytes 100 to 106, which depend on the moment of the run. A record of another size is
  // returned unchanged, so the comparison fails with the real content instead of replace()
  // throwing.
  if (record.size() == 256) record.replace(100, 7, std::string(7, '\0'));
  return record;
}

TEST_F(MainProgramTest, StartAndExitWriteMarkerAndWhereabouts) {
  User("EndReturn", "1");
  // An earlier record with two kinds of values: destination and return hour must be replaced by
  // the start, the working hours must survive it.
  qor::WhereaboutsRecord earlier;
  earlier.path = net + "/001/bord.qor";
  earlier.destination = "出張";
  earlier.returnHour = 15;
  earlier.arrivalHour = 8;
  earlier.arrivalMinute = 45;
  earlier.leavingHour = 17;
  earlier.leavingMinute = 30;
  ASSERT_TRUE(earlier.WriteWhereabouts());

  // Cancel answers the first close, OK the second, and Yes the whereabouts question that follows
  // the OK.
  QProcess& process = Start("Cancel\nOK\nYes\n");
  const qor::WindowHandle frame = FrameOf(process);
  ASSERT_NE(frame, 0u);
  EXPECT_TRUE(fs::exists(net + "/001/login.qor"));
  // The frame registers while it is being created; the start record follows at once.
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(net + "/001/bord.qor")[254] == 1; }));
  const std::string started = ReadBytes(net + "/001/bord.qor");
  EXPECT_EQ(WithoutEntryTime(started), ExpectedRecord("\x8D\xDD\x90\xC8", 1));  // 在席
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The byte holds the years since 1900: 2024 gives 124. The cast is needed because char may be
  // signed, which would turn values from 128 up negative.
  EXPECT_EQ(static_cast<unsigned char>(started[100]), local.tm_year % 256);  // entry time: now

  // Cancelling "終了しますか？" changes nothing.
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE));
  // The message is handled in the other process at its own time; the logged box is the sign that
  // the cancelled close is over.
  ASSERT_TRUE(WaitFor([&] { return Boxes().size() == 1; }));
  EXPECT_EQ(Boxes()[0].text, "終了しますか？");
  EXPECT_EQ(Boxes()[0].answer, "Cancel");
  EXPECT_EQ(process.state(), QProcess::Running);
  EXPECT_TRUE(fs::exists(net + "/001/login.qor"));
  // Compared with the entry time included, so a cancelled exit did not even write the same record
  // anew.
  EXPECT_EQ(ReadBytes(net + "/001/bord.qor"), started);
  // Reading back the default "-" shows that the key was not written at all.
  EXPECT_EQ(qor::ReadProfileString("Environment", "Menu", "-", net + "/001/qor.ini"), "-");
  EXPECT_EQ(qor::ReadProfileString("Main", "Right", "-", net + "/001/qor.ini"), "-");
  EXPECT_FALSE(fs::exists(windir + "/QorMain.ini"));

  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE));
  // The exit writes several files, so they are read only after the process has ended.
  ASSERT_TRUE(Ended(process));
  EXPECT_EQ(process.exitCode(), 0);
  const std::vector<Box> boxes = Boxes();
  // The log keeps growing: index 0 is still the cancelled question, 1 and 2 belong to this close.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].text, "終了しますか？");
  EXPECT_EQ(boxes[2].caption, "ＭＯＲＵＫＡ");
  EXPECT_EQ(boxes[2].text, "行先掲示板を帰宅にしますか？");
  EXPECT_EQ(boxes[2].answer, "Yes");
  EXPECT_EQ(WithoutEntryTime(ReadBytes(net + "/001/bord.qor")),
            ExpectedRecord("\x8B\x41\x91\xEE", 2));  // 帰宅
  EXPECT_FALSE(fs::exists(net + "/001/login.qor"));
  EXPECT_EQ(qor::ReadProfileString("Environment", "Menu", "-", net + "/001/qor.ini"), "1");
  // The placement of the first start, its size fitted to the launcher picture (the bars
  // around it), and the bar state beside the machine settings.
  EXPECT_EQ(qor::ReadProfileInt("Main", "Left", -1, net + "/001/qor.ini"), 0);
  EXPECT_EQ(qor::ReadProfileInt("Main", "Top", -1, net + "/001/qor.ini"), 0);
  const std::string picture = ReadBytes(QOR_BIN_DIR "/qor.bmp");
  // The reads below reach up to offset 23, so the picture must have at least its header.
  ASSERT_GE(picture.size(), 26u);
  // Takes the low two bytes of a little-endian header value, the width at 18 and the height at 22
  // of a BMP file. Bytes 0x40 0x01 give 64 + 256 = 320. The casts keep bytes from 0x80 up from
  // being sign-extended.
  const auto field = [&](size_t at) {
    return static_cast<unsigned char>(picture[at]) | static_cast<unsigned char>(picture[at + 1]) << 8;
  };
  // Left and Top are 0, so Right and Bottom equal the size of the frame. The bars take extra
  // height, hence the strict comparison for Bottom only.
  EXPECT_GE(qor::ReadProfileInt("Main", "Right", -1, net + "/001/qor.ini"), field(18));
  EXPECT_GT(qor::ReadProfileInt("Main", "Bottom", -1, net + "/001/qor.ini"), field(22));
  EXPECT_EQ(qor::ReadProfileInt("Bar", "ToolBar", -1, windir + "/QorMain.ini"), 1);
}

// The end of the session as a signal leaves through the event loop: the login marker goes
// as at a regular exit.
TEST_F(MainProgramTest, TerminationEndsThroughTheEventLoop) {
  QProcess& process = Start("");
  ASSERT_NE(FrameOf(process), 0u);
  ASSERT_TRUE(fs::exists(net + "/001/login.qor"));
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  ASSERT_TRUE(Ended(process));
  // A process that SIGTERM kills by its default action is reported as CrashExit, so NormalExit
  // shows that the program handled the signal and returned on its own.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_FALSE(fs::exists(net + "/001/login.qor"));
}

// The end of the desktop session reaches QorMain as SIGTERM (or SIGHUP): no "終了しますか？",
// the whereabouts question only with EndReturn set, nothing of the exit's settings, the
// login marker gone, the program ended.
TEST_F(MainProgramTest, SessionEndAsksOnlyTheWhereaboutsQuestion) {
  for (const auto& [endReturn, signal] : {std::pair{"0", SIGTERM}, {"1", SIGTERM}, {"1", SIGHUP}}) {
    SCOPED_TRACE(std::string("EndReturn ") + endReturn + " signal " + std::to_string(signal));
    fs::remove(pc.UiLog());
    User("EndReturn", endReturn);
    QProcess& process = Start("Yes\n");
    ASSERT_NE(FrameOf(process), 0u);
    ASSERT_TRUE(WaitFor([&] { return ReadBytes(net + "/001/bord.qor").size() == 256; }));
    const std::string settings = ReadBytes(net + "/001/qor.ini");
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
    ASSERT_TRUE(Ended(process));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const std::vector<Box> boxes = Boxes();
    if (std::string(endReturn) == "1") {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].caption, "ＭＯＲＵＫＡ");
      EXPECT_EQ(boxes[0].text, "行先掲示板を帰宅にしますか？");
      const std::string record = ReadBytes(net + "/001/bord.qor");
      EXPECT_EQ(record.substr(21, 5), std::string("\x8B\x41\x91\xEE\0", 5));  // 帰宅
      EXPECT_EQ(static_cast<int>(record[254]), 2);
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(static_cast<int>(ReadBytes(net + "/001/bord.qor")[254]), 1);  // still present
    }
    EXPECT_FALSE(fs::exists(net + "/001/login.qor"));
    EXPECT_EQ(ReadBytes(net + "/001/qor.ini"), settings);  // no Menu, no placement
    EXPECT_FALSE(fs::exists(windir + "/QorMain.ini"));    // no bar state
  }
}

TEST_F(MainProgramTest, ExecCheckStopsASecondInstance) {
  Machine("ExecCheck", "1");
  QProcess& first = Start("OK\n");
  const qor::WindowHandle frame = FrameOf(first);
  // The second instance may start only after the first has its frame, so that it surely meets a
  // running one.
  ASSERT_NE(frame, 0u);

  QProcess& second = Start("");
  ASSERT_TRUE(Ended(second));
  // Being the second instance counts as a regular end, not as an error.
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  // Closed through the command-line tool, as a script would.
  QProcess qorwin;
  qorwin.start(QOR_BIN_DIR "/qorwin", {"post", QString::number(frame), "274", "61536"});
  ASSERT_TRUE(qorwin.waitForFinished(10000));
  EXPECT_EQ(qorwin.exitCode(), 0);
  ASSERT_TRUE(Ended(first));
  // The close posted by the tool goes through the full exit, with the queued OK for its question,
  // so the marker is removed as well.
  EXPECT_FALSE(fs::exists(net + "/001/login.qor"));
}

// Neither gate lets OK through without the right entry: the login of a shared PC and the
// password at every start each keep asking, and Cancel ends the program before any marker.
TEST_F(MainProgramTest, LoginAndStartPasswordRefuseAnEmptyEntry) {
  qor::PasswordHolder holder;
  ASSERT_TRUE(holder.WritePasswordFile(net + "/001/qor.qor", "secret"));
  struct Case {
    const char* autoLogin;
    const char* loginCheck;
    std::string dialog, caption, text;
  } cases[] = {
      {"0", "0", "ＭＯＲＵＫＡ　ログイン", "ＭＯＲＵＫＡ", "ＬＯＧＩＮ名が違います"},
      {"1", "1", "ＭＯＲＵＫＡ　パスワード入力", "ＭＯＲＵＫＡ　パスワード入力", "パスワードが違います"},
  };
  for (const Case& c : cases) {
    fs::remove(pc.UiLog());
    Machine("AutoLogin", c.autoLogin);
    User("LoginCheck", c.loginCheck);
    QProcess& process = Start("OK\nOK\nCancel\n");
    ASSERT_TRUE(Ended(process)) << c.dialog;
    const std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u) << c.dialog;
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[1].caption, c.dialog);
    EXPECT_EQ(boxes[1].answer, "Cancel");
    EXPECT_FALSE(fs::exists(net + "/001/login.qor")) << c.dialog;
  }
}

// The user folder made a link to a colleague's folder: the start and the exit write no
// login marker, whereabouts or settings there (each write fails, and the program goes on as
// after any failed start-up write), and that folder keeps every name, byte and mode.
TEST_F(MainProgramTest, AUserFolderThatIsALinkIsNotWrittenAtStartOrExit) {
  TempFolder outside;
  const std::string target = outside / "folder";
  qor::test::WritePrivateFolder(target, {{"qor.ini", "[Environment]\r\nEndReturn=1\r\n"},
                                         {"bord.qor", std::string(256, '\0')}});
  const auto before = qor::test::FolderSnapshot(outside.Path());
  fs::remove_all(net + "/001");
  fs::create_symlink(target, net + "/001");
  QProcess& process = Start("OK\nYes\n");
  const qor::WindowHandle frame = FrameOf(process);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE));
  ASSERT_TRUE(Ended(process));
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes()[0].text, "終了しますか？");
  EXPECT_EQ(qor::test::FolderSnapshot(outside.Path()), before);
}

// NetDir may be a link, as a mount point may: the start writes through it as into the
// folder itself, with the share's modes.
TEST_F(MainProgramTest, ANetworkFolderThatIsALinkWorks) {
  fs::create_symlink(net, At("mount"));
  Machine("NetDir", At("mount"));
  QProcess& process = Start("OK\nYes\n");
  const qor::WindowHandle frame = FrameOf(process);
  ASSERT_NE(frame, 0u);
  EXPECT_TRUE(fs::exists(net + "/001/login.qor"));
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(net + "/001/bord.qor").size() == 256; }));
  EXPECT_EQ(qor::test::FileMode(net + "/001/bord.qor"), 0664u);
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE));
  ASSERT_TRUE(Ended(process));
  EXPECT_FALSE(fs::exists(net + "/001/login.qor"));
}

TEST_F(MainProgramTest, MissingNetworkFolderIsToldAndEnds) {
  Machine("NetDir", At("unplugged"));
  QProcess& process = Start("");
  ASSERT_TRUE(Ended(process));
  const std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, At("unplugged"));
  EXPECT_EQ(boxes[0].text,
            "ネットワークに接続されていますか？\nドライブが認識できません。\n確認して起動しなおして下さい。");
  EXPECT_FALSE(fs::exists(net + "/001/login.qor"));
}

}  // namespace

// Stands after the unnamed namespace but can still use the fixture, whose name is visible to the
// end of this source file.
TEST_F(MainProgramTest, AboutCommandFromOutsideOpensTheVersionList) {
  // The first OK closes the version list, the second confirms the exit.
  QProcess& process = Start("OK\nOK\n");
  const qor::WindowHandle frame = FrameOf(process);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_COMMAND, 57664));
  // The close is posted only after the version box has been answered, so that the two boxes come
  // in a fixed order and each takes its own answer.
  ASSERT_TRUE(WaitFor([&] { return Boxes().size() == 1; }));
  EXPECT_EQ(Boxes()[0].caption, "ＭＯＲＵＫＡ　バージョン情報");
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE));
  ASSERT_TRUE(Ended(process));
  EXPECT_EQ(Boxes().back().text, "終了しますか？");
}
