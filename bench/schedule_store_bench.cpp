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
#include "bench/schedule_fixture.h"
#include "framework/stored_time.h"
#include "organizer/schedule/schedule_map.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_store.h"

namespace {

constexpr int kSchedules = 5000;

void BM_LoadScheduleMap(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string path = qor::bench::WriteScheduleList(root, kSchedules);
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
