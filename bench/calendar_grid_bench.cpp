// Painting one month of the calendar grid (550 x 400, as the calendar window shows it) with
// three events and four schedules on every day, and the same month without any.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench/offscreen_app.h"
#include "organizer/calendar/widgets/calendar_grid.h"
#include "organizer/schedule/schedule_map.h"
#include "organizer/schedule/schedule_record.h"

namespace {

// Four schedules on each day of May 2025, as stored records (title shifted by one).
std::string ScheduleList() {
  // The list comes to 31 × 4 = 124 records of 512 bytes. Each record starts zero-filled, so what
  // is not written below stays zero and the title ends at a zero byte.
  std::string list;
  for (int day = 1; day <= 31; ++day) {
    for (int i = 0; i < 4; ++i) {
      std::string record(512, '\0');
      // Six 16-bit values go in from byte 76 on, the year last. The month counts from zero, so 4
      // is May; the first record of day 1 gets 0, 0, 9, 1, 4, 2025.
      const int16_t start[6] = {0, 0, static_cast<int16_t>(9 + i), static_cast<int16_t>(day), 4, 2025};
      std::memcpy(record.data() + 76, start, sizeof start);
      const std::string title = "meeting" + std::to_string(i);
      // "meeting0" is stored as "nffujoh1", each byte one higher.
      for (size_t c = 0; c < title.size(); ++c) record[112 + c] = static_cast<char>(title[c] + 1);
      list += record;
    }
  }
  return list;
}

// All setup happens before the measured loop, so only the rendering is timed.
void PaintMonth(benchmark::State& state, bool busy) {
  qor::bench::OffscreenApp("calendar_grid_bench");
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  // The stream is a temporary that closes at the end of this statement, so the list is on disk
  // before it is loaded. The empty month gets an empty file and takes the same loading path.
  std::ofstream(folder + "/schlst.qor", std::ios::binary) << (busy ? ScheduleList() : std::string());
  qor::ScheduleMap schedules;
  schedules.LoadScheduleMap(folder + "/schlst.qor");
  std::map<std::string, std::vector<qor::CalendarGridEvent>> days;
  if (busy) {
    for (int day = 1; day <= 31; ++day) {
      // The month counts from one here, unlike in the stored records. DayKey makes the key so that
      // the grid's lookup below finds it.
      days[qor::CalendarGridModel::DayKey({2025, 5, day})] = {
          {"憲法記念日", 2, 1948, true, day % 7 == 0}, {"花子", 4, 1960, false, false}, {"定例", 0, 2025, false, false}};
    }
  }
  qor::CalendarGrid grid;
  grid.resize(550, 400);
  grid.SetScheduleMap(&schedules);
  // The lookup holds days by reference, so days must outlive the grid. A day without an entry
  // leaves the grid's vector untouched.
  grid.SetEventMap([&days](const std::string& key, std::vector<qor::CalendarGridEvent>* events) {
    if (auto it = days.find(key); it != days.end()) *events = it->second;
  });
  grid.SetSelectedDate({2025, 5, 12});
  QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    grid.render(&painter);
    // The painter has to finish before the image's pixels are touched.
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
  std::filesystem::remove_all(folder);
}

void BM_PaintBusyMonth(benchmark::State& state) { PaintMonth(state, true); }
void BM_PaintEmptyMonth(benchmark::State& state) { PaintMonth(state, false); }

}  // namespace

BENCHMARK(BM_PaintBusyMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintEmptyMonth)->Unit(benchmark::kMillisecond);
