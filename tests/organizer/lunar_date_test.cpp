#include "organizer/calendar/lunar_date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "organizer/calendar/lunar_month_table.h"
#include "support/japan_clock.h"

namespace qor {
namespace {

int32_t Jdn(int y, int m, int d) { return CalendarDate(y, m, d).Jdn(); }

struct Row {
  int year, leap, month;
  int32_t firstDay;
  bool operator==(const Row&) const = default;
};

std::vector<Row> RowsOf(int firstYear, int lastYear) {
  std::vector<Row> rows;
  for (const LunarMonthRow& row : LunarMonthTable::Rows()) {
    if (row.year >= firstYear && row.year <= lastYear) {
      rows.push_back({row.year, row.leap, row.month, row.firstDay});
    }
  }
  return rows;
}

TEST(LunarDateTest, TheNinetiesKeepTheirHundredAndElevenMonths) {
  const std::vector<Row> rows = RowsOf(1991, 1999);
  ASSERT_EQ(rows.size(), 111u);
  const std::vector<std::pair<size_t, Row>> telling = {
      {0, {1991, 0, 1, 2448303}},  {27, {1993, 1, 3, 2449100}},  {57, {1995, 1, 8, 2449986}},
      {91, {1998, 1, 5, 2450989}}, {109, {1999, 0, 11, 2451521}}, {110, {1999, 0, 12, 2451551}}};
  for (const auto& [index, row] : telling) EXPECT_EQ(rows[index], row) << index;
  std::vector<Row> leaps;
  for (const Row& row : rows) {
    if (row.leap) leaps.push_back(row);
  }
  EXPECT_EQ(leaps.size(), 3u);
}

// Months of 29 or 30 days in order; each lunar year of twelve months, at most one of them
// doubled by a leap month that carries the number before it.
TEST(LunarDateTest, TheTableIsOneUnbrokenRunOfMonthsFrom1900To2100) {
  const auto rows = LunarMonthTable::Rows();
  ASSERT_FALSE(rows.empty());
  // Lunar 1899/12 starts with the new moon of 1 January 1900, 22:52 Japan time.
  EXPECT_EQ((Row{rows.front().year, rows.front().leap, rows.front().month, rows.front().firstDay}),
            (Row{1899, 0, 12, Jdn(1900, 1, 1)}));
  EXPECT_EQ(rows.back().year, 2100);
  EXPECT_EQ(rows.back().month, 12);
  for (size_t i = 1; i < rows.size(); ++i) {
    const LunarMonthRow& before = rows[i - 1];
    const LunarMonthRow& row = rows[i];
    const int32_t days = row.firstDay - before.firstDay;
    ASSERT_TRUE(days == 29 || days == 30) << row.year << "/" << int{row.month};
    if (row.leap) {
      ASSERT_EQ(row.month, before.month) << row.year;
      ASSERT_FALSE(before.leap);
    } else {
      ASSERT_EQ(row.month, before.month % 12 + 1) << row.year;
      ASSERT_EQ(row.year, before.year + (row.month == 1 ? 1 : 0));
    }
  }
  const int32_t lastDays = LunarMonthTable::EndDay() - rows.back().firstDay;
  EXPECT_TRUE(lastDays == 29 || lastDays == 30);
}

struct LunarCase {
  CalendarDate date;
  const char* text;
};

// Edge days of the date line, the ends of the table, and the years where the leap rule is
// ambiguous (1984: 閏10月 from 23 November; 2033: 閏11月 from 22 December), and years whose
// leap month only Japan time gives (2012: 閏3月, not 閏4月; 2017: 閏5月, not 閏6月).
TEST(LunarDateTest, DateLineTexts) {
  const std::vector<LunarCase> cases = {
      {{1991, 2, 16}, "（旧暦 01月 02日 友引）"},
      {{1991, 2, 15}, "（旧暦 01月 01日 先勝）"},
      {{1998, 1, 28}, "（旧暦 01月 01日 先勝）"},
      {{1995, 9, 25}, "（旧暦 閏 08月 01日 友引）"},
      {{2000, 1, 6}, "（旧暦 11月 30日 仏滅）"},
      {{2000, 1, 7}, "（旧暦 12月 01日 赤口）"},
      {{1899, 12, 31}, ""},
      {{1900, 1, 1}, "（旧暦 12月 01日 赤口）"},
      {{1900, 1, 15}, "（旧暦 12月 15日 友引）"},
      {{1900, 1, 30}, "（旧暦 12月 30日 大安）"},
      {{1900, 1, 31}, "（旧暦 01月 01日 先勝）"},
      {{1984, 10, 24}, "（旧暦 10月 01日 仏滅）"},
      {{1984, 11, 22}, "（旧暦 10月 30日 先負）"},
      {{1984, 11, 23}, "（旧暦 閏 10月 01日 仏滅）"},
      {{1984, 12, 22}, "（旧暦 11月 01日 大安）"},
      {{1985, 2, 20}, "（旧暦 01月 01日 先勝）"},
      {{2033, 11, 22}, "（旧暦 11月 01日 大安）"},
      {{2033, 12, 22}, "（旧暦 閏 11月 01日 大安）"},
      {{2034, 1, 20}, "（旧暦 12月 01日 赤口）"},
      {{2034, 2, 19}, "（旧暦 01月 01日 先勝）"},
      {{2012, 4, 20}, "（旧暦 03月 30日 友引）"},
      {{2012, 4, 21}, "（旧暦 閏 03月 01日 先負）"},
      {{2012, 5, 21}, "（旧暦 04月 01日 仏滅）"},
      {{2017, 6, 24}, "（旧暦 閏 05月 01日 大安）"},
      {{2017, 7, 23}, "（旧暦 06月 01日 赤口）"},
      {{1950, 2, 17}, "（旧暦 01月 01日 先勝）"},
      {{2025, 1, 1}, "（旧暦 12月 02日 先勝）"},
      {{2050, 1, 23}, "（旧暦 01月 01日 先勝）"},
      {{2100, 2, 9}, "（旧暦 01月 01日 先勝）"},
  };
  for (const LunarCase& c : cases) {
    EXPECT_EQ(LunarDate(c.date).LunarText(), c.text) << c.date.ToNumber();
  }
  CalendarDate end;
  end.FromJdn(LunarMonthTable::EndDay());
  EXPECT_EQ(LunarDate(end).LunarText(), "");
  end.FromJdn(LunarMonthTable::EndDay() - 1);
  EXPECT_NE(LunarDate(end).LunarText(), "");
}

TEST(LunarDateTest, EveryCoveredDayHasADayOfItsMonthAndTheSixDayCycle) {
  CalendarDate day;
  day.FromJdn(LunarMonthTable::Rows().front().firstDay);
  LunarDate previous(day);
  for (day.FromJdn(day.Jdn() + 1); day.Jdn() < LunarMonthTable::EndDay();
       day.FromJdn(day.Jdn() + 1)) {
    const LunarDate lunar(day);
    ASSERT_TRUE(lunar.IsCovered());
    ASSERT_GE(lunar.day, 1);
    ASSERT_LE(lunar.day, 30);
    if (lunar.day == 1) {
      // A month starts on the 六曜 of its number.
      ASSERT_EQ(lunar.rokuyo, (lunar.month - 1) % 6) << day.ToNumber();
    } else {
      ASSERT_EQ(lunar.day, previous.day + 1);
      ASSERT_EQ(lunar.rokuyo, (previous.rokuyo + 1) % 6) << day.ToNumber();
    }
    previous = lunar;
  }
  // Every day of 1993 lies between month 12 of lunar 1992 and month 11 of lunar 1993.
  for (day = CalendarDate(1993, 1, 1); day.year == 1993; day.AddDays(1)) {
    const LunarDate lunar(day);
    ASSERT_TRUE((lunar.year == 1992 && lunar.month == 12) ||
                (lunar.year == 1993 && lunar.month <= 11))
        << day.ToNumber();
  }
}

TEST(LunarDateTest, NamesTodayAndDaysOutsideTheTable) {
  const std::vector<std::string> names = {"先勝", "友引", "先負", "仏滅", "大安", "赤口"};
  LunarDate lunar(CalendarDate(1998, 1, 28));
  for (int i = 0; i < 6; ++i) {
    lunar.rokuyo = i;
    EXPECT_EQ(lunar.RokuyoName(), names[static_cast<size_t>(i)]);
  }
  // A day outside the table keeps what was computed before and shows no text.
  lunar.date = CalendarDate(1998, 1, 30);
  lunar.Compute();
  lunar.date = CalendarDate(1850, 1, 1);
  lunar.Compute();
  EXPECT_EQ(lunar.month, 1);
  EXPECT_EQ(lunar.day, 3);
  EXPECT_EQ(lunar.LunarText(), "");

  test::JapanClock clock(test::JapanTime(1998, 1, 28, 23, 59));
  EXPECT_EQ(LunarDate().date, CalendarDate(1998, 1, 28));
  LunarDate fromTime(CalendarDate(2000, 1, 1));
  fromTime.FromTime(test::JapanTime(1995, 9, 25, 0, 0));
  EXPECT_EQ(fromTime.LunarText(), "（旧暦 閏 08月 01日 友引）");
}

}  // namespace
}  // namespace qor
