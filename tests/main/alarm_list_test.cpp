// The alarms due next from schlst.qor: date arithmetic on the lead time, the minute they
// share, the joined titles, and a broken list told once per change.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "framework/stored_time.h"
#include "main/alarm_list.h"
#include "organizer/schedule/schedule_record.h"
#include "platform/clock.h"
#include "support/file_bytes.h"
#include "support/japan_clock.h"
#include "support/temp_folder.h"

namespace {

using namespace qor::test;

struct Start {
  int year, month, day, hour, minute;
};

// Builds the bytes of one schedule record that ends at 23:59 on its start day. The lead is in
// minutes, and a list file is simply several of these strings joined.
std::string Schedule(const std::string& title, Start start, int lead,
                     uint8_t alarm = qor::ScheduleRecord::kAlarmOn) {
  qor::ScheduleRecord record;
  record.alarm = alarm;
  record.leadTime = static_cast<int16_t>(lead);
  record.title = title;
  record.SetStart(start.year, start.month, start.day, start.hour, start.minute);
  record.SetEnd(start.year, start.month, start.day, 23, 59);
  return record.PackNew(qor::StoredTime{}).value();
}

class AlarmListTest : public ::testing::Test {
 protected:
  // Replaces the whole list file before loading; the result is the number of alarms that share the
  // next alarm minute.
  int Load(const std::string& bytes) {
    WriteBytes(path, bytes);
    return alarms.LoadNextAlarms(path, notices);
  }
  // Set the time before Load, since what counts as next depends on it.
  void At(int year, int month, int day, int hour, int minute) {
    qor::Clock::SetForTest(JapanTime(year, month, day, hour, minute));
  }

  // The folder has to stand before path, which is built from it: members are initialised in the
  // order of their declaration.
  JapanClock clock;
  TempFolder folder;
  std::string path = folder / "schlst.qor";
  qor::AlarmList alarms;
  qor::BrokenListNotices notices;
};

// The third case goes back 1500 minutes, or 25 hours, from midnight on 1 March: one day to 28
// February, then one hour more to 23:00 on the 27th.
TEST_F(AlarmListTest, TheLeadTimeIsSubtractedAcrossDaysMonthsAndYears) {
  const struct {
    Start start;
    int lead;
    int year, month, day, hour, minute;
  } cases[] = {
      {{2026, 4, 2, 0, 10}, 30, 2026, 4, 1, 23, 40},
      {{2027, 1, 1, 0, 5}, 10, 2026, 12, 31, 23, 55},
      {{2026, 3, 1, 0, 0}, 1500, 2026, 2, 27, 23, 0},
      {{2026, 4, 2, 9, 30}, 0, 2026, 4, 2, 9, 30},
  };
  // Earlier than every alarm in the table, so none has passed when it is loaded.
  At(2026, 1, 1, 0, 0);
  for (const auto& c : cases) {
    ASSERT_EQ(Load(Schedule("予定", c.start, c.lead)), 1) << c.lead;
    EXPECT_EQ(alarms.AlarmDate(), qor::CalendarDate(c.year, c.month, c.day)) << c.lead;
    EXPECT_EQ(alarms.AlarmHour(), c.hour);
    EXPECT_EQ(alarms.AlarmMinute(), c.minute);
  }
}

TEST_F(AlarmListTest, TheNextMinuteAfterNowWinsAndItsTitlesAreJoined) {
  // The alarms fall at 00:40 on 2 April for the first record and at 23:40 on 1 April for the other
  // three, one of which is switched off. That leaves two for the next minute, joined in list
  // order.
  const std::string list = Schedule("後の予定", {2026, 4, 2, 1, 10}, 30) +
                           Schedule("会議", {2026, 4, 2, 0, 10}, 30) +
                           Schedule("切", {2026, 4, 2, 0, 10}, 30, qor::ScheduleRecord::kAlarmOff) +
                           Schedule("来客", {2026, 4, 1, 23, 50}, 10);
  At(2026, 4, 1, 23, 39);
  ASSERT_EQ(Load(list), 2);
  EXPECT_EQ(alarms.JoinAlarmTitles(), "会議、来客");
  EXPECT_FALSE(alarms.IsAlarmDue());
  // Only the clock moves here; the alarm loaded a minute earlier becomes due without another load.
  At(2026, 4, 1, 23, 40);
  EXPECT_TRUE(alarms.IsAlarmDue());
  // Once that minute has come it is no longer next; on the start day the alarm has passed.
  ASSERT_EQ(Load(list), 1);
  EXPECT_EQ(alarms.JoinAlarmTitles(), "後の予定");
  // The appointment at 01:10 is still ahead, but its alarm minute was 00:40.
  At(2026, 4, 2, 0, 41);
  EXPECT_EQ(Load(list), 0);
  EXPECT_EQ(alarms.JoinAlarmTitles(), "後の予定");  // the items stay, none pending
  EXPECT_TRUE(notices.TakeNotices().empty());
}

TEST_F(AlarmListTest, ABrokenListHasNoAlarmsAndIsToldOncePerChange) {
  At(2026, 4, 1, 9, 0);
  // The second load finds the same broken file, so the two loads leave a single notice.
  EXPECT_EQ(Load(std::string(100, '\0')), 0);
  EXPECT_EQ(alarms.LoadNextAlarms(path, notices), 0);
  EXPECT_EQ(notices.TakeNotices(), std::vector<std::string>{path + "ファイルの形式が違います"});
  // One byte more makes it a changed file, which is told again although it is just as broken.
  EXPECT_EQ(Load(std::string(101, '\0')), 0);  // broken again in another form
  EXPECT_EQ(notices.TakeNotices().size(), 1u);
  std::filesystem::remove(path);
  EXPECT_EQ(alarms.LoadNextAlarms(path, notices), 0);  // no list: no alarms, nothing told
  EXPECT_TRUE(notices.TakeNotices().empty());
}

}  // namespace
