/*
 * Finds a day's old-calendar date by searching a table of lunar months sorted by first day, then
 * derives the 六曜 from the lunar month and day. Constructors and FromTime compute at once; after a
 * direct change to date, Compute must be called again.
 */
#include "organizer/calendar/lunar_date.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "organizer/calendar/lunar_month_table.h"

namespace qor {
namespace {

constexpr std::array<const char*, 6> kRokuyoNames = {"先勝", "友引", "先負",
                                                     "仏滅", "大安", "赤口"};

bool InTable(int32_t jdn) {
  const auto rows = LunarMonthTable::Rows();
  return !rows.empty() && jdn >= rows.front().firstDay && jdn < LunarMonthTable::EndDay();
}

}  // namespace

LunarDate::LunarDate() {
  date.Today();
  Compute();
}

LunarDate::LunarDate(const CalendarDate& day) : date(day) { Compute(); }

void LunarDate::FromTime(std::time_t moment) {
  date.FromTime(moment);
  Compute();
}

void LunarDate::Compute() {
  const int32_t v = date.Jdn();
  if (!InTable(v)) return;
  const auto rows = LunarMonthTable::Rows();
  // The last row whose first day is not after v.
  const auto next = std::upper_bound(rows.begin(), rows.end(), v,
                                     [](int32_t jdn, const LunarMonthRow& row) {
                                       return jdn < row.firstDay;
                                     });
  // The table check above ensures that v is not before the first row, so next is never begin and
  // stepping back is valid.
  const LunarMonthRow& row = *(next - 1);
  year = row.year;
  leap = row.leap;
  month = row.month;
  day = v - row.firstDay + 1;
  // Month 1 day 1 gives 0, 先勝; month 8 day 15 gives 21 % 6 = 3, 仏滅.
  rokuyo = (month + day - 2) % 6;
}

std::string LunarDate::RokuyoName() const {
  return rokuyo >= 0 && rokuyo < 6 ? kRokuyoNames[static_cast<size_t>(rokuyo)] : "";
}

bool LunarDate::IsCovered() const { return InTable(date.Jdn()); }

std::string LunarDate::LunarText() const {
  if (!IsCovered()) return {};
  char text[96];
  std::snprintf(text, sizeof text, leap ? "（旧暦 閏 %02d月 %02d日 %s）" : "（旧暦 %02d月 %02d日 %s）",
                month, day, RokuyoName().c_str());
  return text;
}

}  // namespace qor
