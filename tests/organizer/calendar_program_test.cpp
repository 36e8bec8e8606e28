// QorCale started as its own process and driven from outside: its QorConnect line, qorwin
// commands, scripted answers, the UI log, the programs it starts and closes.
#include <gtest/gtest.h>

#include <QProcess>

#include "organizer/support/schedule_test_files.h"
#include "platform/cp932_codec.h"
#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "platform/window_registry.h"
#include "support/file_bytes.h"
#include "support/japan_clock.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"
#include "support/user_records.h"

namespace qor {
namespace {

using test::ReadBytes;
using test::WaitFor;
using test::WriteBytes;

TEST(CalendarProgramTest, DrivenFromOutsideItDeletesStartsTheEntryAndClosesIt) {
  test::App();
  test::ProgramSandbox pc;
  WriteBytes(pc.NetDir() + "/regist.qor", test::PackedUser(1, "山田太郎", "yamada"));
  const std::string list = pc.UserFolder() + "/sch/schlst.qor";
  WriteBytes(list, test::ScheduleBytes(7, {0, 0, 10, 2, 3, 2025}, Cp932Codec::Encode("会議").value()));
  WriteBytes(pc.Answers(), "Cancel\nOK\nOK\n");
  int reloads = 0;
  WindowRegistration main("QorMain");
  QObject::connect(&main, &WindowRegistration::messageReceived, [&](quint32 message, qint64, qint64) {
    if (message == WM_RELOAD_SCHEDULES) ++reloads;
  });
  auto calendar = pc.Start("QorCale",
                           "QorConnect " + std::to_string(main.Handle()) + " 0 " + pc.UserFolder() +
                               " qor.ini yamada",
                           {"QOR_NOW=" + std::to_string(test::kTestMoment), "TZ=JST-9",
                            "QOR_UI_ANSWERS=" + pc.Answers()});
  auto frame = test::WaitForFrame(*calendar, "QorCale");
  ASSERT_TRUE(frame);

  // 削除 with no row selected: Cancel tells no one, OK tells the main window.
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, 32784), 0);
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, 32784), 0);
  const std::string asked = "{\"caption\":\"ＭＯＲＵＫＡ　カレンダー\",\"text\":\"削除しますか？\",\"buttons\":\"OKCancel\",\"answer\":\"";
  EXPECT_TRUE(WaitFor([&] { return reloads == 1; }));
  EXPECT_EQ(ReadBytes(pc.UiLog()), asked + "Cancel\"}\n" + asked + "OK\"}\n");
  // 日付指定 is answered from outside as well.
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, 32791), 0);
  const std::string chosen = "{\"caption\":\"日付指定\",\"text\":\"\",\"buttons\":\"dialog\",\"answer\":\"OK\"}\n";
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(pc.UiLog()).ends_with(chosen); })) << ReadBytes(pc.UiLog());

  // 予定 starts the schedule entry for the day with the calendar as its caller; イベント finds
  // no event entry in the program folder and does nothing.
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, 32790), 0);
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, 32781), 0);
  std::optional<WindowInfo> entry;
  ASSERT_TRUE(WaitFor([&] { return (entry = test::FrameOf("QorISche", pc.UserFolder())).has_value(); }));
  EXPECT_EQ(test::ArgumentsOf(entry->pid),
            "QorConnect " + std::to_string(main.Handle()) + " " + std::to_string(frame->handle) +
                " " + pc.UserFolder() + " qor.ini 20250401 0 0 yamada");
  EXPECT_FALSE(test::FrameOf("QorIEven", pc.UserFolder()));

  // Closing the calendar closes the entry it started and keeps its settings.
  EXPECT_EQ(test::CloseAndWait(*calendar, frame->handle), 0);
  EXPECT_TRUE(WaitFor([&] { return !test::FrameOf("QorISche", pc.UserFolder()); }));
  const std::string settings = ReadBytes(pc.UserFolder() + "/qor.ini");
  for (const char* line : {"[Cale]\r\n", "CalePosi01=100\r\n", "cyCur=200\r\n", "Type=31\r\n", "DayCount=-1\r\n"}) {
    EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
  }
}

}  // namespace
}  // namespace qor
