// What the calendar window writes above its grid and on the command lines it starts, the
// order its schedule list opens in, and the settings it reads and keeps.
#include <gtest/gtest.h>

#include "framework/list_sort_proxy.h"
#include "framework/record_table_model.h"
#include "organizer/calendar/model/calendar_command_line.h"
#include "organizer/calendar/model/calendar_date_line.h"
#include "organizer/calendar/model/calendar_settings.h"
#include "organizer/calendar/model/schedule_rows.h"
#include "organizer/schedule/schedule_map.h"
#include "organizer/support/schedule_test_files.h"
#include "support/japan_clock.h"
#include "platform/cp932_codec.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

// A date line is the date, the lunar text and the KanshiText, with a full-width blank between
// each.
TEST(CalendarDateLineTest, DateLineAndBirthdayCounts) {
  EXPECT_EQ(CalendarDateLine::Text({1998, 5, 10}, "（旧暦 04月 15日 友引）"),
            "1998年 05月 10日　（旧暦 04月 15日 友引）　" + CalendarDate(1998, 5, 10).KanshiText());
  // An empty lunar text drops neither separator, so two full-width blanks stand side by side.
  EXPECT_EQ(CalendarDateLine::Text({2025, 4, 1}, ""), "2025年 04月 01日　　" + CalendarDate(2025, 4, 1).KanshiText());

  struct Case {
    CalendarDate date;
    // Days since the birth date, which itself counts as 0.
    int since;
    int sinceBirthday;
    int untilBirthday;
  };
  const int32_t born = CalendarDate(1960, 5, 10).Jdn();
  // The last two numbers add up to the length of the birthday year: 364 + 1 = 365 on 9 May 1998,
  // but 236 + 130 = 366 on 1 January 2000, because 29 February 2000 lies before the next birthday.
  const Case cases[] = {
      // On the birthday itself the count runs to the next year's.
      {{1998, 5, 10}, CalendarDate(1998, 5, 10).Jdn() - born, 0, 365},
      {{1998, 5, 9}, CalendarDate(1998, 5, 9).Jdn() - born, 364, 1},
      {{1998, 5, 11}, CalendarDate(1998, 5, 11).Jdn() - born, 1, 364},
      {{2000, 1, 1}, CalendarDate(2000, 1, 1).Jdn() - born, 236, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.ToNumber());
    // The order matters as much as the wording: the stored DayCount is used as an index into these
    // three texts.
    EXPECT_EQ(CalendarDateLine::DayCounts(c.date, 19600510),
              (std::vector<std::string>{"生まれてから " + std::to_string(c.since) + " 日目です",
                                        "誕生日から " + std::to_string(c.sinceBirthday) + " 日目です",
                                        "誕生日まで " + std::to_string(c.untilBirthday) + " 日です"}));
  }
  // A birthday of 0 means none is set and gives no texts at all, rather than counts from a
  // meaningless date.
  EXPECT_TRUE(CalendarDateLine::DayCounts({1998, 5, 10}, 0).empty());
}

TEST(CalendarCommandLineTest, ProgramsStartedWithTheCalendarAsCaller) {
  ConnectArgs args;
  args.mainWindow = 11;
  // The folder ends in a slash here, while the command lines below carry it without one. Its last
  // part also supplies the user number 007 in the whereabouts line.
  args.userFolder = "/net/007/";
  args.iniName = "qor.ini";
  args.loginName = "yamada";
  // 22 is the calendar's own window handle; it follows the main window's 11 so that the started
  // program knows its caller.
  const CalendarCommandLine lines(args, 22);
  EXPECT_EQ(lines.Whereabouts({1998, 5, 9}), "QorIBord QorConnect 11 22 /net/007 qor.ini 007 19980509 yamada");
  EXPECT_EQ(lines.NewSchedule({1998, 5, 9}), "QorISche QorConnect 11 22 /net/007 qor.ini 19980509 0 0 yamada");
  EXPECT_EQ(lines.NewEvent({2001, 12, 31}), "QorIEven QorConnect 11 22 /net/007 qor.ini 20011231 0 0 yamada");
  // Editing takes only the schedule's number. The date is the same for whichever schedule is
  // edited, and "1 42" stands where a new entry has "0 0".
  EXPECT_EQ(lines.EditSchedule(42), "QorISche QorConnect 11 22 /net/007 qor.ini 19970622 1 42 yamada");

  // Today is passed in, so the limit can be tested without setting a clock; today itself is still
  // allowed.
  const CalendarDate today(2025, 4, 1);
  EXPECT_FALSE(CalendarCommandLine::CanEnterWhereabouts({2025, 3, 31}, today));
  EXPECT_TRUE(CalendarCommandLine::CanEnterWhereabouts(today, today));
  EXPECT_TRUE(CalendarCommandLine::CanEnterWhereabouts({2026, 1, 1}, today));
}

TEST(CalendarSettingsTest, KeysWithTheirDefaultsAndTheKeysKeptAtClose) {
  test::TempFolder folder;
  CalendarSettings defaults;
  // No qor.ini exists in the new folder yet, so loading has to leave the defaults standing.
  defaults.Load(folder / "qor.ini");
  EXPECT_EQ(defaults.viewType, 31);
  EXPECT_EQ(defaults.weekdayColours, (std::array<uint32_t, 7>{255, 0, 0, 0, 0, 0, 16711680}));
  EXPECT_EQ(defaults.holidayColour, 255u);

  test::WriteBytes(folder / "qor.ini",
                   "[Calendar]\r\nDayCount=2\r\nStart=1\r\nType=7\r\nSundayColor=65280\r\n"
                   "WednesdayColor=123456789012345678\r\nHolidayColor=16711935\r\n"
                   "[Personal]\r\nBirthDay=19600510\r\n");
  CalendarSettings settings;
  settings.Load(folder / "qor.ini");
  EXPECT_EQ(settings.dayCount, 2);
  EXPECT_EQ(settings.firstWeekday, 1);
  EXPECT_EQ(settings.viewType, 7);
  EXPECT_EQ(settings.birthday, 19600510);
  // Index 0 is Sunday, so WednesdayColor lands at index 3. Its fifteen digits exceed 32 bits, and
  // what remains is the value modulo 2^32, 2249056121.
  EXPECT_EQ(settings.weekdayColours[0], 65280u);
  // Fifteen characters are read: "123456789012345".
  EXPECT_EQ(settings.weekdayColours[3], static_cast<uint32_t>(123456789012345ULL));
  EXPECT_EQ(settings.holidayColour, 16711935u);

  // Only the two values are replaced, in place. The other lines stay byte for byte, even the
  // colour that loading cuts to fifteen characters.
  ASSERT_TRUE(CalendarSettings::SaveDayCountAndType(-1, 31, folder / "qor.ini"));
  EXPECT_EQ(test::ReadBytes(folder / "qor.ini"),
            "[Calendar]\r\nDayCount=-1\r\nStart=1\r\nType=31\r\nSundayColor=65280\r\n"
            "WednesdayColor=123456789012345678\r\nHolidayColor=16711935\r\n"
            "[Personal]\r\nBirthDay=19600510\r\n");
}

// The order holds record indexes into the array, not rows of a view.
std::vector<std::string> Titles(const RecordArray<ScheduleRow>& rows, const std::vector<int>& order) {
  std::vector<std::string> titles;
  for (int record : order) titles.push_back(rows.GetAt(record).Item().GetTitle());
  return titles;
}

std::vector<int> OwnOrder(const RecordArray<ScheduleRow>& rows) {
  std::vector<int> order;
  for (int i = 0; i < rows.GetSize(); ++i) order.push_back(i);
  return order;
}

// The opening order comes from the start minutes; it must be the order the list's sort of
// the start texts gives: ties keep the map's order, and a start that is not set (or out of
// range) sorts at the time of the load.
TEST(ScheduleRowsTest, FilledInTheOrderTheStartTextsSortIn) {
  // The clock must be fixed before the map is loaded, because starts that are not set take their
  // place from it.
  test::JapanClock clock;  // 2025/04/01 09:15
  test::TempFolder user;
  // The start fields end in minute, hour, day, month counted from 0, and year: {0, 30, 9, 20, 2,
  // 2025} is 20 March 2025, 09:30.
  const std::string path = user.Write(
      "sch/schlst.qor", test::ScheduleBytes(1, {0, 0, 15, 2, 3, 2025}, "raikyaku") +
                            test::ScheduleBytes(2, {0, 0, 10, 2, 3, 2025}, "kaigi") +
                            test::ScheduleBytes(3, {0, 30, 9, 20, 2, 2025}, "shucchou") +
                            test::ScheduleBytes(4, {0, 0, 0, 0, 0, 0}, "unset") +
                            test::ScheduleBytes(5, {0, 0, 10, 2, 3, 2025}, "douji") +
                            test::ScheduleBytes(6, {0, 0, 25, 2, 3, 2025}, "hour 25") +
                            test::ScheduleBytes(7, {0, 15, 9, 1, 3, 2025}, "load time"));
  ScheduleMap map;
  ASSERT_EQ(map.LoadScheduleMap(path), 7);

  ScheduleRows byText;
  byText.Fill(map);
  CRecordTableModel<ScheduleRow> model(byText.Rows(), ScheduleRows::Columns());
  CListSortProxy proxy({true, true, true});
  proxy.setSourceModel(&model);
  proxy.SortByKey(MakeSortKey(0, true));
  std::vector<int> sorted;
  // Each sorted row is turned back into its record index, so both orders can be compared through
  // Titles.
  for (int row = 0; row < proxy.rowCount(); ++row) sorted.push_back(proxy.RecordIndex(row));

  ScheduleRows byMinute;
  byMinute.FillSortedByStart(map);
  // 20 March comes first. Records 4, 6 and 7 all sort at 1 April 09:15 and keep their file order,
  // as do 2 and 5 at 2 April 10:00, ahead of 15:00.
  const std::vector<std::string> expected{"shucchou", "unset", "hour 25", "load time",
                                          "kaigi",    "douji", "raikyaku"};
  EXPECT_EQ(Titles(byText.Rows(), sorted), expected);
  // These rows are read as they stand, so the fill itself must have put them in order.
  EXPECT_EQ(Titles(byMinute.Rows(), OwnOrder(byMinute.Rows())), expected);
}

TEST(ScheduleRowsTest, TodayOrLaterIsTheStartTextAfterTodaysDateAndSixBlanks) {
  const CalendarDate today(2025, 4, 1);
  // Today's date and six blanks make 16 characters, as long as "2025/04/01 00:00". A blank sorts
  // before a digit, so even midnight counts as today, while 2024/12/31 already loses on the year.
  const std::pair<DateTime, bool> cases[] = {
      {{2025, 3, 31, 23, 59, 0}, false},
      {{2025, 4, 1, 0, 0, 0}, true},
      {{2025, 4, 2, 8, 0, 0}, true},
      {{2024, 12, 31, 9, 0, 0}, false},
  };
  for (const auto& [start, later] : cases) {
    // The check works on minutes, yet has to agree with that comparison of texts.
    EXPECT_EQ(ScheduleRows::StartsTodayOrLater(ScheduleRows::StartMinute(start), today), later)
        << start.month << "/" << start.day;
  }
}

}  // namespace
}  // namespace qor
