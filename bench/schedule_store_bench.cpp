// Loading a schedule list of 5,000 schedules into the calendar's map, against a plain read
// of the same file in the same run (from the page cache, and from the disk as a share
// delivers it). The counter "ratio" is load time / plain read time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/load_ratio.h"
#include "framework/stored_time.h"
#include "organizer/schedule/schedule_map.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_store.h"

namespace {

constexpr int kSchedules = 5000;

std::string MakeList(const std::string& root) {
  const std::string folder = qor::ScheduleFolder(root);
  std::filesystem::create_directories(folder);
  std::string list;
  for (int n = 1; n <= kSchedules; ++n) {
    qor::ScheduleRecord record;
    record.number = n;
    record.writerNumber = 12;
    record.writerName = "山田";
    record.title = "定例会議 " + std::to_string(n);
    record.SetStart(2025, 1 + n % 12, 1 + n % 28, 9 + n % 8, 0);
    record.SetEnd(2025, 1 + n % 12, 1 + n % 28, 10 + n % 8, 30);
    list += record.PackNew(qor::StoredTime::LocalTime(1743466530)).value();
  }
  const std::string path = folder + "/" + qor::kScheduleListName;
  std::ofstream(path, std::ios::binary) << list;
  return path;
}

void BM_LoadScheduleMap(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string path = MakeList(root);
  std::optional<qor::ScheduleMap> map;
  qor::bench::MeasureAgainstPlainRead(
      state,
      [&] {
        map.emplace();
        return map->LoadScheduleMap(path) == kSchedules;
      },
      [&] { map.reset(); },
      {path}, static_cast<size_t>(kSchedules) * qor::ScheduleRecord::kSize,
      state.range(0) ? qor::bench::Cache::kCold : qor::bench::Cache::kWarm);
  state.SetItemsProcessed(state.iterations() * kSchedules);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScheduleMap)->ArgName("cold")->Arg(0)->Arg(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
