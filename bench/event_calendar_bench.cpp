// Expanding 1,000 events of mixed rules over three years, against a plain loop that
// inserts the same listings into a day map of the same form. The counter "ratio" is
// expansion time / plain insertion time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/paired_rounds.h"
#include "framework/record_fields.h"
#include "organizer/calendar/events/event_calendar.h"

namespace {

constexpr int kEvents = 1000;
constexpr int kYear = 2025;

using qor::EventItem;

void PutStamp(std::string& record, size_t offset, int year, int month, int day) {
  const int16_t fields[] = {0, 0, 0, static_cast<int16_t>(day), static_cast<int16_t>(month - 1),
                            static_cast<int16_t>(year)};
  for (int16_t field : fields) {
    qor::fields::WriteInt16(record, offset, field);
    offset += 2;
  }
}

// Holidays, birthdays, anniversaries and meetings as an office keeps them.
std::string EventRecord(int n) {
  std::string record(EventItem::kSize, '\0');
  const int month = 1 + n % 12, day = 1 + n % 28;
  int16_t rule = EventItem::kRuleYears, step = 1, dateMode = 1, endMode = 1, shift = 0;
  int16_t category = static_cast<int16_t>(n % 3 == 0 ? 2 : n % 3 == 1 ? 4 : 0);
  int32_t count = 0, length = 1;
  int endDay = day;
  switch (n % 8) {
    case 0: shift = EventItem::kShiftSundayForward; break;            // yearly holiday
    case 1: dateMode = 0; break;                                      // yearly N-th weekday
    case 2: rule = EventItem::kRuleMonths; break;                     // monthly date
    case 3: rule = EventItem::kRuleMonths; dateMode = 0; break;       // monthly N-th weekday
    case 4: rule = EventItem::kRuleWeeks; step = 2; break;            // fortnightly
    case 5: rule = EventItem::kRuleDays; step = 10; endMode = 0; count = 100; break;
    case 6: rule = EventItem::kRuleSpan; endDay = day + 2; break;     // three days
    case 7: endDay = day + 1; shift = EventItem::kShiftWeekendForward; break;
  }
  PutStamp(record, 76, 2000 + n % 25, month, day);
  PutStamp(record, 94, 2000 + n % 25, month, endDay);
  PutStamp(record, 254, 1990, month, 1);
  PutStamp(record, 272, 2099, 12, 31);
  const std::string title = "event " + std::to_string(n);
  for (size_t i = 0; i < title.size(); ++i) record[112 + i] = static_cast<char>(title[i] + 1);
  qor::fields::WriteInt16(record, EventItem::kDateModeOffset, dateMode);
  qor::fields::WriteInt16(record, EventItem::kWeekOffset, static_cast<int16_t>(1 + n % 5));
  qor::fields::WriteInt16(record, EventItem::kWeekdayOffset, static_cast<int16_t>(n % 7));
  qor::fields::WriteInt32(record, EventItem::kLengthOffset, length);
  qor::fields::WriteInt16(record, EventItem::kEndModeOffset, endMode);
  qor::fields::WriteInt32(record, EventItem::kCountOffset, count);
  qor::fields::WriteInt16(record, EventItem::kShiftOffset, shift);
  qor::fields::WriteInt16(record, EventItem::kCategoryOffset, category);
  qor::fields::WriteInt16(record, EventItem::kRuleOffset, rule);
  qor::fields::WriteInt16(record, EventItem::kStepOffset, step);
  return record;
}

void BM_ExpandYear(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string path = root + "/evnlst.qor";
  {
    std::ofstream file(path, std::ios::binary);
    for (int n = 0; n < kEvents; ++n) file << EventRecord(n);
  }
  qor::EventCalendar calendar;
  if (calendar.LoadEventList(path) != kEvents) {
    state.SkipWithError("list not loaded");
    return;
  }
  calendar.ExpandYear(kYear);
  // The same listings, day by day, for the plain loop.
  // The same listings in event order, each with its date: the plain loop makes the key
  // of the date and inserts.
  std::vector<std::pair<qor::CalendarDate, qor::EventListing>> listings;
  for (const auto& [key, day] : calendar.Days()) {
    const qor::CalendarDate date(std::stoi(key.substr(0, 4)), std::stoi(key.substr(4, 2)),
                                 std::stoi(key.substr(6, 2)));
    for (const qor::EventListing& listing : day) listings.emplace_back(date, listing);
  }
  std::sort(listings.begin(), listings.end(), [](const auto& a, const auto& b) {
    return a.second.event->recordOffset < b.second.event->recordOffset;
  });
  qor::EventDayMap plain;
  qor::bench::RunPaired(
      state,
      [&] {
        calendar.ExpandYear(kYear);
        return !calendar.Days().empty();
      },
      [&] {
        plain.clear();
        std::string key(8, '0');
        for (const auto& [date, listing] : listings) {
          const int digits = date.year * 10000 + date.month * 100 + date.day;
          for (int i = 7, rest = digits; i >= 0; --i, rest /= 10) key[i] = char('0' + rest % 10);
          plain[key].push_back(listing);
        }
        return !plain.empty();
      });
  state.counters["listings"] = static_cast<double>(listings.size());
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_ExpandYear)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
