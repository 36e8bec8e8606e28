// QorMain as its own process in a test program folder whose suite programs are stand-ins
// that log their command lines and the messages they receive: the command table, the
// activation of running copies, the relays, the heartbeat's checks and the launcher files.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/stored_time.h"
#include "organizer/schedule/schedule_record.h"
#include "platform/profile_string.h"
#include "platform/window_messages.h"
#include "platform/window_registry.h"
#include "support/file_bytes.h"
#include "support/json_lines.h"
#include "support/stand_in_log.h"
#include "support/japan_clock.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"
#include "support/record_bytes.h"
#include "support/user_records.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;

constexpr const char* kStandIns[] = {"QorMail", "QorTel",  "QorMsg",  "QorSList",
                                     "QorRList", "QorRMsg", "QorBord", "QorBbs",
                                     "QorChat",  "QorMemo", "QorCale", "QorIBord"};

void Link(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (ec) fs::copy_file(from, to);
}

class LauncherProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = At("prog");
    windir = pc.WinDir();
    net = pc.NetDir();
    fs::create_directories(prog);
    Link(QOR_BIN_DIR "/QorMain", prog + "/QorMain");
    for (const char* name : kStandIns) Link(QOR_TEST_BIN_DIR "/qor_stand_in_program", prog + "/" + name);
    fs::copy_file(QOR_BIN_DIR "/qor.bmp", prog + "/qor.bmp");
    if (fs::exists(QOR_BIN_DIR "/libqor_sound.so")) Link(QOR_BIN_DIR "/libqor_sound.so", prog + "/libqor_sound.so");
    fs::copy_file(QOR_BIN_DIR "/menu.qor", prog + "/menu.qor");
    Machine("Version", "0.41");
    Machine("NetDir", net);
    Machine("AutoLogin", "1");
    Machine("NameNumber", "1");
    WriteBytes(net + "/regist.qor", PackedUser(1, "山田太郎", "yamada"));
  }

  void TearDown() override {
    for (auto& process : processes) {
      process->kill();
      process->waitForFinished(5000);
    }
    // The stand-ins that QorMain started and did not close.
    KillStartedStandIns(At("standin.log"));
  }

  void Machine(const std::string& key, const std::string& value) {
    qor::WriteProfileString("Environment", key, value, windir + "/qor.ini");
  }
  void User(const std::string& section, const std::string& key, const std::string& value) {
    qor::WriteProfileString(section, key, value, net + "/001/qor.ini");
  }

  QProcess& Start(const std::string& answers, std::optional<std::time_t> now = std::nullopt) {
    WriteBytes(pc.Answers(), answers);
    std::vector<std::string> env = {"QOR_UI_ANSWERS=" + pc.Answers(),
                                    "QOR_SOUND_LOG=" + At("sound.log"),
                                    "QOR_STANDIN_LOG=" + At("standin.log"),
                                    "TZ=JST-9"};  // the moments of the tests are Japan times
    // The heartbeat needs a clock that runs.
    if (now) env.push_back("QOR_NOW=" + std::to_string(*now) + "+");
    std::unique_ptr<QProcess> process = pc.Start(prog + "/QorMain", "", env);
    EXPECT_NE(process->error(), QProcess::FailedToStart);
    processes.push_back(std::move(process));
    return *processes.back();
  }
  // A path in the sandbox beside its folders.
  std::string At(const std::string& name) const { return pc.Root() + "/" + name; }

  static qor::WindowHandle FrameOf(const QProcess& process) {
    const std::optional<qor::WindowInfo> frame = WaitForFrame(process, "QorMain");
    return frame ? frame->handle : 0;
  }

  std::vector<QJsonObject> StandIn() const { return JsonLines(At("standin.log")); }
  std::vector<QJsonObject> Boxes() const { return JsonLines(pc.UiLog()); }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> sounds;
    for (const QJsonObject& line : JsonLines(At("sound.log"))) sounds.push_back(line["sound"].toString().toStdString());
    return sounds;
  }

  // The start lines of a program ("line" and "show"), in order.
  std::vector<QJsonObject> Starts(const std::string& program) const {
    std::vector<QJsonObject> starts;
    for (const QJsonObject& line : StandIn()) {
      if (line.contains("line") && line["program"].toString().toStdString() == program) starts.push_back(line);
    }
    return starts;
  }
  // What the process of that pid logged besides its start.
  std::vector<std::string> Events(qint64 pid) const {
    std::vector<std::string> events;
    for (const QJsonObject& line : StandIn()) {
      if (line["pid"].toInteger() != pid || line.contains("line")) continue;
      if (line.contains("message")) events.push_back("message " + std::to_string(line["message"].toInteger()));
      if (line.contains("activated")) events.push_back("activated");
      if (line.contains("closed")) events.push_back("closed");
    }
    return events;
  }
  bool WaitForStarts(const std::string& program, size_t count) {
    return WaitFor([&] { return Starts(program).size() >= count; });
  }
  bool Ended(QProcess& process) {
    return WaitFor([&] { return process.state() == QProcess::NotRunning; });
  }

  ProgramSandbox pc;
  std::string prog, windir, net;
  std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(LauncherProgramTest, CommandsStartTheirLinesAndBringRunningCopiesForward) {
  const std::time_t now = JapanTime(2026, 4, 1, 9, 0, 0);
  QProcess& main = Start("OK\n", now);
  const qor::WindowHandle frame = FrameOf(main);
  ASSERT_NE(frame, 0u);
  const std::string head = "QorConnect " + std::to_string(frame) + " 0 " + net + "/001 qor.ini ";
  const struct {
    int id;
    const char* program;
    std::string fields;
  } commands[] = {
      {32782, "QorMail", "0 0 "}, {32776, "QorTel", "0 "},   {32773, "QorMsg", "0 "},
      {32781, "QorSList", ""},    {32779, "QorRList", ""},   {112, "QorRMsg", ""},
      {32775, "QorBord", ""},     {32770, "QorBbs", ""},     {32780, "QorChat", ""},
      {32783, "QorMemo", ""},     {32784, "QorCale", ""},    {32785, "QorIBord", "001 20260401 "},
  };
  for (const auto& c : commands) {
    ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_COMMAND, c.id));
    ASSERT_TRUE(WaitForStarts(c.program, 1)) << c.program;
    const QJsonObject start = Starts(c.program)[0];
    EXPECT_EQ(start["line"].toString().toStdString(), head + c.fields + "yamada") << c.program;
    EXPECT_EQ(start["show"].toString(), "10") << c.program;
  }

  // A second press: the one-shot programs start again, the others come forward, two of
  // them with their notification.
  for (int id : {32782, 32779, 112, 32781, 32770}) {
    ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_COMMAND, id));
  }
  ASSERT_TRUE(WaitForStarts("QorMail", 2));
  const auto pidOf = [&](const char* program) { return Starts(program)[0]["pid"].toInteger(); };
  // Each stand-in is a process of its own: one having heard its message says nothing of the others.
  ASSERT_TRUE(WaitFor([&] {
    return Events(pidOf("QorBbs")).size() == 1 && Events(pidOf("QorRList")).size() == 2 &&
           Events(pidOf("QorRMsg")).size() == 2 && Events(pidOf("QorSList")).size() == 1;
  }));
  EXPECT_EQ(Events(pidOf("QorRList")), (std::vector<std::string>{"activated", "message 1026"}));
  EXPECT_EQ(Events(pidOf("QorRMsg")), (std::vector<std::string>{"activated", "message 1025"}));
  EXPECT_EQ(Events(pidOf("QorSList")), std::vector<std::string>{"activated"});
  EXPECT_EQ(Events(pidOf("QorBbs")), std::vector<std::string>{"activated"});
  for (const char* program : {"QorRList", "QorRMsg", "QorSList", "QorBbs"}) {
    EXPECT_EQ(Starts(program).size(), 1u) << program;
  }

  // The relays reach only the copies QorMain started: a sent-items list started by
  // someone else hears nothing.
  QProcess foreign;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QOR_STANDIN_LOG", QString::fromStdString(At("standin.log")));
  foreign.setProcessEnvironment(env);
  foreign.start(QString::fromStdString(prog + "/QorSList"), {});
  ASSERT_TRUE(WaitForStarts("QorSList", 2));
  const qint64 foreignPid = Starts("QorSList")[1]["pid"].toInteger();
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_RELOAD_SENT));
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_RELOAD_WHEREABOUTS));
  ASSERT_TRUE(WaitFor([&] { return Events(pidOf("QorBord")).size() == 2; }));
  ASSERT_TRUE(WaitFor([&] { return Events(pidOf("QorSList")).size() == 3; }));
  EXPECT_EQ(Events(pidOf("QorSList")),
            (std::vector<std::string>{"activated", "activated", "message 1028"}));
  EXPECT_EQ(Events(pidOf("QorBord")), (std::vector<std::string>{"activated", "message 1030"}));

  // At exit every started program is closed; the foreign one stays.
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE));
  ASSERT_TRUE(Ended(main));
  ASSERT_TRUE(WaitFor([&] { return Events(pidOf("QorCale")).size() == 1; }));
  EXPECT_EQ(Events(pidOf("QorCale")), std::vector<std::string>{"closed"});
  EXPECT_EQ(Events(pidOf("QorSList")).back(), "closed");
  EXPECT_TRUE(Events(foreignPid).empty());
  foreign.kill();
  foreign.waitForFinished(5000);
}

TEST_F(LauncherProgramTest, AutoexecStartsItsProgramsTheTelephoneMemoMinimised) {
  for (const char* key : {"Bord", "Cale", "Memo", "Tel"}) User("Autoexec", key, "1");
  QProcess& main = Start("");
  ASSERT_NE(FrameOf(main), 0u);
  for (const char* program : {"QorBord", "QorCale", "QorMemo", "QorTel"}) {
    ASSERT_TRUE(WaitForStarts(program, 1)) << program;
  }
  EXPECT_EQ(Starts("QorTel")[0]["show"].toString(), "6");
  EXPECT_EQ(Starts("QorCale")[0]["show"].toString(), "10");
}

// The sheet opened from outside (qorwin): OK writes the page that was shown and tells the
// programs this main program started; the destination registration saves the personal list.
TEST_F(LauncherProgramTest, TheSettingsSheetTellsTheStartedProgramsAfterOk) {
  User("Autoexec", "Bord", "1");
  User("Autoexec", "Cale", "1");
  WriteBytes(net + "/001/dest.qor", "\x89\xEF\x8B\x63\r\n\x8F\x6F\x92\xA3");  // 会議, 出張 without its line end
  QProcess& main = Start("OK\nOK\n");
  const qor::WindowHandle frame = FrameOf(main);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(WaitForStarts("QorBord", 1));
  ASSERT_TRUE(WaitForStarts("QorCale", 1));
  ASSERT_EQ(QorwinPost(frame, qor::WM_COMMAND, 32774), 0);
  const auto told = [&](const char* program) {
    const std::vector<std::string> events = Events(Starts(program)[0]["pid"].toInteger());
    return std::count(events.begin(), events.end(), "message 1029");
  };
  ASSERT_TRUE(WaitFor([&] { return told("QorBord") == 1 && told("QorCale") == 1; }));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]["caption"].toString().toStdString(), "ＭＯＲＵＫＡ　環境設定");
  EXPECT_EQ(Boxes()[0]["buttons"].toString(), "dialog");
  EXPECT_EQ(Boxes()[0]["answer"].toString(), "OK");
  EXPECT_EQ(qor::ReadProfileString("Environment", "StartText", "-", net + "/001/qor.ini"), "在席");
  EXPECT_EQ(qor::ReadProfileString("Wave", "MailWave", "-", net + "/001/qor.ini"), "-") << "a page not shown";

  ASSERT_EQ(QorwinPost(frame, qor::WM_COMMAND, 32772), 0);
  ASSERT_TRUE(WaitFor([&] { return Boxes().size() == 2; }));
  EXPECT_EQ(Boxes()[1]["caption"].toString().toStdString(), "ＭＯＲＵＫＡ　行先登録");
  EXPECT_EQ(ReadBytes(net + "/001/dest.qor"), "\x89\xEF\x8B\x63\r\n\x8F\x6F\x92\xA3\r\n");
}

// Mail and message at their periods, with their sounds; a message file rewritten within the
// same second is a new message.
TEST_F(LauncherProgramTest, NewMailAndMessagesOpenTheirProgramsWithTheirSounds) {
  User("Environment", "MailCheckSec", "1");
  User("Wave", "MailWave", "1");
  User("Wave", "MailWaveFile", "/no/such/mail.wav");
  User("Wave", "MsgWave", "1");
  User("Wave", "MsgWaveFile", "msg.wav");
  QProcess& main = Start("");
  ASSERT_NE(FrameOf(main), 0u);

  WriteBytes(net + "/001/mail.qor", "");
  ASSERT_TRUE(WaitForStarts("QorRList", 1));
  EXPECT_FALSE(fs::exists(net + "/001/mail.qor"));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"/no/such/mail.wav"});

  WriteBytes(net + "/001/message.qor", "first");
  ASSERT_TRUE(WaitForStarts("QorRMsg", 1));
  const qint64 viewer = Starts("QorRMsg")[0]["pid"].toInteger();
  // The viewer takes the file and a new one of the same size comes in the same second.
  fs::remove(net + "/001/message.qor");
  WriteBytes(net + "/001/message.qor", "other");
  ASSERT_TRUE(WaitFor([&] { return Events(viewer).size() == 2; }));
  EXPECT_EQ(Events(viewer), (std::vector<std::string>{"activated", "message 1025"}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"/no/such/mail.wav", "msg.wav", "msg.wav"}));
  EXPECT_EQ(Starts("QorRMsg").size(), 1u);
}

// The sound library comes with the first sound played, not with the start.
TEST_F(LauncherProgramTest, TheSoundLibraryLoadsWithTheFirstSound) {
  if (!fs::exists(prog + "/libqor_sound.so")) GTEST_SKIP() << "built without the sound library";
  User("Environment", "MailCheckSec", "1");
  User("Wave", "MailWave", "1");
  WriteBytes(At("mail.wav"), "RIFF");
  User("Wave", "MailWaveFile", At("mail.wav"));
  QProcess& main = Start("");
  ASSERT_NE(FrameOf(main), 0u);
  auto mapped = [&](const char* library) {
    std::ifstream maps("/proc/" + std::to_string(main.processId()) + "/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find(library) != std::string::npos;
  };
  EXPECT_FALSE(mapped("libQt6Multimedia"));
  EXPECT_FALSE(mapped("libqor_sound.so"));

  WriteBytes(net + "/001/mail.qor", "");
  ASSERT_TRUE(WaitFor([&] { return Sounds().size() == 1; }));
  EXPECT_TRUE(WaitFor([&] { return mapped("libqor_sound.so") && mapped("libQt6Multimedia"); }));
}

// An unread post opens the board viewer with the mail sound even when MailWave is off.
TEST_F(LauncherProgramTest, AnUnreadPostOpensTheBoardWithTheMailSound) {
  User("Environment", "BbsCheckSec", "1");
  User("Wave", "MailWave", "0");
  User("Wave", "MailWaveFile", "board.wav");
  fs::create_directories(net + "/bbs/004");
  std::string post(256, '\0');
  post[0] = 3;
  post[38] = 4;  // number B of the post: 4, not marked read
  WriteBytes(net + "/bbs/004/bbslst.qor", post);
  std::string board(256, '\0');
  board[36] = 4;  // number A: board 004
  WriteBytes(net + "/bbs/bbsttl.qor", board);
  QProcess& main = Start("");
  ASSERT_NE(FrameOf(main), 0u);
  ASSERT_TRUE(WaitForStarts("QorBbs", 1));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"board.wav"});
}

// A 00:10 schedule with 30 minutes lead fires at 23:40 of the day before, both titles of
// that minute in one box, while the mail check goes on.
TEST_F(LauncherProgramTest, AnAlarmFiresAtItsMinuteTheDayBeforeWithTheJoinedTitles) {
  User("Environment", "MailCheckSec", "1");
  User("Wave", "AlarmWave", "1");
  User("Wave", "AlarmWaveFile", "alarm.wav");
  std::string list;
  for (const char* title : {"会議", "来客", "後の予定"}) {
    qor::ScheduleRecord record;
    record.alarm = qor::ScheduleRecord::kAlarmOn;
    record.leadTime = 30;
    record.title = title;
    record.SetStart(2026, 4, 2, std::string(title) == "後の予定" ? 1 : 0, 10);
    record.SetEnd(2026, 4, 2, 2, 0);
    const std::optional<std::string> packed = record.PackNew(qor::StoredTime{});
    ASSERT_TRUE(packed);
    list += *packed;
  }
  fs::create_directories(net + "/001/sch");
  WriteBytes(net + "/001/sch/schlst.qor", list);
  // The clock runs from the program's start; an alarm whose minute has come by the time the
  // alarms are loaded is not taken, so the start gets ten seconds on a loaded machine.
  QProcess& main = Start("OK\n", JapanTime(2026, 4, 1, 23, 39, 50));
  ASSERT_NE(FrameOf(main), 0u);
  // Alarms are looked at every tenth tick: a loaded machine may take a while to get there.
  ASSERT_TRUE(WaitFor([&] { return !Boxes().empty(); }, std::chrono::seconds(45)));
  const QJsonObject box = Boxes()[0];
  EXPECT_EQ(box["caption"].toString(), "ＭＯＲＵＫＡ　予定表");
  EXPECT_EQ(box["text"].toString(), "会議、来客");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"alarm.wav"});
  WriteBytes(net + "/001/mail.qor", "");
  ASSERT_TRUE(WaitForStarts("QorRList", 1));
  EXPECT_EQ(Boxes().size(), 1u);
}

// Broken lists tell their message once, and the checks go on.
TEST_F(LauncherProgramTest, BrokenListsAreToldOnceAndTheTimerRunsOn) {
  User("Environment", "BbsCheckSec", "1");
  User("Environment", "MailCheckSec", "1");
  fs::create_directories(net + "/001/sch");
  fs::create_directories(net + "/bbs");
  WriteBytes(net + "/001/sch/schlst.qor", std::string(100, '\0'));
  WriteBytes(net + "/bbs/bbslst.qor", std::string(300, '\0'));
  QProcess& main = Start("");
  const qor::WindowHandle frame = FrameOf(main);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(WaitFor([&] { return Boxes().size() >= 2; }));
  WriteBytes(net + "/001/mail.qor", "");
  ASSERT_TRUE(WaitForStarts("QorRList", 1));  // a few ticks later
  const std::string schedules = net + "/001/sch/schlst.qorファイルの形式が違います";
  const std::string posts = net + "/bbs/bbslst.qor\nファイルの形式が違います";
  const auto texts = [&] {
    std::vector<std::string> texts;
    for (const QJsonObject& box : Boxes()) texts.push_back(box["text"].toString().toStdString());
    return texts;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{schedules, posts}));
  // A schedule entry's notice reloads the alarms: the list, broken anew, is told again.
  WriteBytes(net + "/001/sch/schlst.qor", std::string(600, '\0'));
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_RELOAD_SCHEDULES));
  ASSERT_TRUE(WaitFor([&] { return Boxes().size() == 3; }));
  EXPECT_EQ(texts().back(), schedules);
}

// A launcher picture with a negative height and a menu.qor of bad length: the messages,
// and the menu file is left as it is at exit.
TEST_F(LauncherProgramTest, BrokenLauncherFilesAreToldAndLeftAlone) {
  std::string picture = ReadBytes(prog + "/qor.bmp");
  for (int i = 22; i < 26; ++i) picture[static_cast<size_t>(i)] = static_cast<char>(0xFF);  // height -1
  WriteBytes(prog + "/qor.bmp", picture);
  const std::string menu(25, '\x01');
  WriteBytes(prog + "/menu.qor", menu);
  QProcess& main = Start("OK\nOK\nOK\nOK\n");
  const qor::WindowHandle frame = FrameOf(main);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE));
  ASSERT_TRUE(Ended(main));
  std::vector<std::string> texts;
  for (const QJsonObject& box : Boxes()) texts.push_back(box["text"].toString().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"DIB is too large", "Cannot load DIB",
                                             prog + "/menu.qorファイルの形式が違います",
                                             "終了しますか？"}));
  EXPECT_EQ(ReadBytes(prog + "/menu.qor"), menu);
}

// The system-menu copy's メニュー brings a hidden menu bar back, and the exit stores it.
TEST_F(LauncherProgramTest, TheSystemMenuBringsAHiddenMenuBarBack) {
  User("Environment", "Menu", "0");
  QProcess& main = Start("OK\n");
  const qor::WindowHandle frame = FrameOf(main);
  ASSERT_NE(frame, 0u);
  QProcess qorwin;
  qorwin.start(QOR_BIN_DIR "/qorwin", {"post", QString::number(frame), "0x112", "32786"});
  ASSERT_TRUE(qorwin.waitForFinished(10000));
  // A system-menu command of the table runs as the menu bar's.
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, 32770));
  ASSERT_TRUE(WaitForStarts("QorBbs", 1));
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE));
  ASSERT_TRUE(Ended(main));
  EXPECT_EQ(qor::ReadProfileString("Environment", "Menu", "-", net + "/001/qor.ini"), "1");
}

// メニュー設定 from outside: the sheet's OK writes the launcher files from the entries, and
// a program item of the system menu starts the entry it names.
TEST_F(LauncherProgramTest, TheMenuSheetWritesTheLauncherFilesAndProgramItemsStartTheirEntries) {
  for (const char* name : {"alpha", "beta"}) Link(QOR_TEST_BIN_DIR "/qor_stand_in_program", At(name));
  std::string programs;
  for (const char* name : {"alpha", "beta"}) {
    programs += RecordBytes(512).Text(0, Le16({0, 0, 10, 10, 0})).Text(10, name).Text(31, At(name)).Bytes();
  }
  WriteBytes(prog + "/program.qor", programs);
  const std::string menu = ReadBytes(prog + "/menu.qor");
  QProcess& main = Start("OK\n");
  const qor::WindowHandle frame = FrameOf(main);
  ASSERT_NE(frame, 0u);
  fs::remove(prog + "/program.qor");
  fs::remove(prog + "/menu.qor");
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_COMMAND, 32778));
  ASSERT_TRUE(WaitFor([&] { return !Boxes().empty(); }));
  EXPECT_EQ(Boxes()[0]["caption"].toString(), "ＭＯＲＵＫＡ　メニュー設定");
  EXPECT_EQ(Boxes()[0]["answer"].toString(), "OK");
  EXPECT_EQ(ReadBytes(prog + "/program.qor"), programs);
  EXPECT_EQ(ReadBytes(prog + "/menu.qor"), menu);

  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, 5001));
  ASSERT_TRUE(WaitForStarts("beta", 1));
  EXPECT_EQ(Starts("alpha").size(), 0u);
}

// A program entry with arguments starts its program with them as the words of a command
// line, without a shell: quotes group, and what a shell would expand stays as written.
TEST_F(LauncherProgramTest, AProgramEntryWithArgumentsStartsItsProgramWithoutAShell) {
  Link(QOR_TEST_BIN_DIR "/qor_stand_in_program", At("gamma"));
  const std::string text = At("gamma") + " -e \"two  words\" $HOME;touch " + At("shell") + " *";
  WriteBytes(prog + "/program.qor", RecordBytes(512).Text(0, Le16({0, 0, 10, 10, 0})).Text(10, "g")
                                        .Text(31, text).Bytes());
  QProcess& main = Start("");
  const qor::WindowHandle frame = FrameOf(main);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, 5000));
  ASSERT_TRUE(WaitForStarts("gamma", 1));
  std::vector<std::string> arguments;
  for (const QJsonValue& argument : Starts("gamma")[0]["arguments"].toArray()) {
    arguments.push_back(argument.toString().toStdString());
  }
  EXPECT_EQ(arguments, (std::vector<std::string>{"-e", "two  words", "$HOME;touch", At("shell"), "*"}));
  EXPECT_FALSE(fs::exists(At("shell")));
}

}  // namespace
