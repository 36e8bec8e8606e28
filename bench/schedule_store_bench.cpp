// Loading a schedule list of 5,000 schedules into the calendar's map, against a plain read
// of the same file in the same run. The counter "ratio" is load time / plain read time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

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

size_t PlainRead(const std::string& path, std::string& buffer) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  size_t total = 0;
  for (ssize_t n; (n = read(fd, buffer.data() + total, buffer.size() - total)) > 0;) {
    total += static_cast<size_t>(n);
  }
  close(fd);
  return total;
}

void BM_LoadScheduleMap(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string path = MakeList(root);
  std::string buffer(static_cast<size_t>(kSchedules) * qor::ScheduleRecord::kSize + 4096, '\0');
  double loadSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    qor::ScheduleMap map;
    if (map.LoadScheduleMap(path) != kSchedules) {
      state.SkipWithError("load failed");
      break;
    }
    const auto loaded = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainRead(path, buffer));
    const auto read = std::chrono::steady_clock::now();
    const double load = std::chrono::duration<double>(loaded - start).count();
    loadSeconds += load;
    plainSeconds += std::chrono::duration<double>(read - loaded).count();
    state.SetIterationTime(load);
  }
  state.counters["ratio"] = plainSeconds > 0 ? loadSeconds / plainSeconds : 0;
  state.SetItemsProcessed(state.iterations() * kSchedules);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScheduleMap)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
