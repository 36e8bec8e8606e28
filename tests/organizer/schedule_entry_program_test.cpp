// QorISche started as its own process and driven from outside.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <vector>

#include "organizer/support/schedule_test_files.h"
#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "platform/window_registry.h"
#include "support/file_bytes.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"
#include "support/user_records.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::Le32;
using test::ProgramSandbox;
using test::ReadBytes;
using test::WriteBytes;

constexpr int kSaveSchedule = 32771;
// 2025-04-01 09:15:30 JST.
constexpr char kNow[] = "QOR_NOW=1743466530";
constexpr char kZone[] = "TZ=JST-9";

// A frame of this test process under a program's class, counting WM_RELOAD_SCHEDULES.
struct StandInFrame {
  explicit StandInFrame(const char* className) : registration(className) {
    QObject::connect(&registration, &WindowRegistration::messageReceived,
                     [this](quint32 message, qint64, qint64) {
                       if (message == WM_RELOAD_SCHEDULES) ++reloads;
                     });
  }
  WindowRegistration registration;
  int reloads = 0;
};

std::string EntryLine(const ProgramSandbox& pc, WindowHandle main, WindowHandle caller,
                      const std::string& fields) {
  return "QorConnect " + std::to_string(main) + " " + std::to_string(caller) + " " +
         pc.UserFolder() + " qor.ini " + fields + " yamada";
}

// The own user, and a box answered as a user would: OK.
void PrepareSandbox(const ProgramSandbox& pc) {
  WriteBytes(pc.NetDir() + "/regist.qor", test::PackedUser(1, "Yamada", "yamada"));
  WriteBytes(pc.Answers(), "OK\n");
}

bool Ended(QProcess& process) { return process.waitForFinished(15000) && process.exitCode() == 0; }

// The save button of the tool bar stores the proposed day's schedule, tells the main
// program and the calendar to reload, and closes the form by itself.
TEST(ScheduleEntryProgramTest, SaveFromOutsideWritesTheScheduleAndReloadsMainAndCaller) {
  ProgramSandbox pc;
  PrepareSandbox(pc);
  StandInFrame main("QorMain"), caller("QorCale");
  ASSERT_TRUE(main.registration.IsRegistered());
  auto process = pc.Start("QorISche",
                          EntryLine(pc, main.registration.Handle(), caller.registration.Handle(),
                                    "20250407 0 0"),
                          {kNow, kZone, "QOR_UI_ANSWERS=" + pc.Answers()});
  auto frame = test::WaitForFrame(*process, "QorISche");
  ASSERT_TRUE(frame);
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, kSaveSchedule), 0);
  ASSERT_TRUE(Ended(*process));
  EXPECT_TRUE(test::WaitFor([&] { return main.reloads == 1 && caller.reloads == 1; }));

  const std::string folder = pc.UserFolder() + "/sch";
  EXPECT_EQ(ReadBytes(folder + "/schnum.qor"), Le32(1));
  std::string list = ReadBytes(folder + "/schlst.qor");
  ASSERT_EQ(list.size(), 512u);
  // The created stamp runs with the clock: its day, not its seconds.
  EXPECT_EQ(list.substr(46, 6), Le16({1, 3, 125}));
  list.replace(40, 18, std::string(18, '\0'));
  EXPECT_EQ(list, Bytes(512, {
                             {1, "\x01\x02\x02"},  // 個人, no alarm, 2
                             {4, Le16({0, 1})},    // lead time, writer
                             {8, "Yamada"},
                             {32, Le32(1)},
                             {76, Le16({0, 0, 0, 7, 3, 2025})},
                             {94, Le16({0, 0, 0, 7, 3, 2025})},
                         }));
  EXPECT_FALSE(std::filesystem::exists(folder + "/s0000001.txt")) << "an empty detail text";
  EXPECT_EQ(ReadBytes(pc.UiLog()), "");
}

// A counter that yields 0 is told, nothing is written or posted, and the form stays open
// until it is closed.
TEST(ScheduleEntryProgramTest, CounterThatYieldsZeroKeepsTheFormOpen) {
  ProgramSandbox pc;
  PrepareSandbox(pc);
  const std::string folder = pc.UserFolder() + "/sch";
  std::filesystem::create_directories(folder + "/schnum.qor");
  StandInFrame main("QorMain");
  auto process = pc.Start("QorISche", EntryLine(pc, main.registration.Handle(), 0, "20250407 0 0"),
                          {kNow, kZone, "QOR_UI_ANSWERS=" + pc.Answers()});
  auto frame = test::WaitForFrame(*process, "QorISche");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, kSaveSchedule);
  const std::string told =
      "{\"caption\":\"ＭＯＲＵＫＡ　スケジュール入力\",\"text\":\"" + folder +
      "/schnum.qor から番号を取得できません\\n予定は保存されていません\",\"buttons\":\"OK\","
      "\"answer\":\"OK\"}\n";
  EXPECT_TRUE(test::WaitFor([&] { return ReadBytes(pc.UiLog()) == told; })) << ReadBytes(pc.UiLog());
  EXPECT_EQ(process->state(), QProcess::Running);
  EXPECT_EQ(test::CloseAndWait(*process, frame->handle), 0);
  EXPECT_FALSE(std::filesystem::exists(folder + "/schlst.qor"));
  EXPECT_EQ(main.reloads, 0);
}

// Editing a schedule that was deleted meanwhile says so and closes without writing.
TEST(ScheduleEntryProgramTest, EditingADeletedScheduleSaysSoAndCloses) {
  ProgramSandbox pc;
  PrepareSandbox(pc);
  const std::string list = test::ScheduleBytes(3, {0, 0, 10, 7, 3, 2025}, "x");
  WriteBytes(pc.UserFolder() + "/sch/schlst.qor", list);
  auto process = pc.Start("QorISche", EntryLine(pc, 0, 0, "20250407 1 5"), {kNow, kZone, "QOR_UI_ANSWERS=" + pc.Answers()});
  ASSERT_TRUE(Ended(*process));
  EXPECT_EQ(ReadBytes(pc.UiLog()),
            "{\"caption\":\"ＭＯＲＵＫＡ　スケジュール入力\",\"text\":\"この予定はすでに削除されています\","
            "\"buttons\":\"OK\",\"answer\":\"OK\"}\n");
  EXPECT_EQ(ReadBytes(pc.UserFolder() + "/sch/schlst.qor"), list);
  EXPECT_FALSE(std::filesystem::exists(pc.UserFolder() + "/sch/schnum.qor"));
}

}  // namespace
}  // namespace qor
