// The calendar's schedule list filled and sorted by its start, as the window opens it: the
// per-schedule cost of 5,000 schedules against that of 50 in the same run (50 filled a
// hundred times), so that the counter "ratio" says how far the fill is from linear.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/offscreen_app.h"
#include "bench/paired_rounds.h"
#include "framework/connect_args.h"
#include "framework/program_table.h"
#include "framework/stored_time.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"
#include "organizer/calendar/widgets/schedule_view.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_store.h"

namespace {

// A list of count schedules spread over a year in no order, as users add them.
std::string MakeList(const std::string& root, int count) {
  const std::string folder = qor::ScheduleFolder(root);
  std::filesystem::create_directories(folder);
  std::string list;
  for (int n = 1; n <= count; ++n) {
    qor::ScheduleRecord record;
    record.number = n;
    record.writerNumber = 12;
    record.writerName = "山田";
    record.title = "定例会議 " + std::to_string(n);
    const int spread = n * 7919;
    record.SetStart(2025, 1 + spread % 12, 1 + spread % 28, 9 + spread % 8, spread % 60);
    record.SetEnd(2025, 1 + spread % 12, 1 + spread % 28, 10 + spread % 8, 30);
    list += record.PackNew(qor::StoredTime::LocalTime(1743466530)).value();
  }
  const std::string path = folder + "/" + qor::kScheduleListName;
  std::ofstream(path, std::ios::binary) << list;
  return path;
}

// The document and list of one calendar over a list of count schedules.
struct ScheduleList {
  ScheduleList(const std::string& root, int count)
      : document(*qor::FindProgram("QorCale")) {
    document.Schedules().LoadScheduleMap(MakeList(root, count));
  }
  void Open() {
    view = std::make_unique<qor::CScheduleView>(document, args);
    view->OnInitialUpdate();
  }
  qor::ConnectArgs args;
  qor::CQorCaleDoc document;
  std::unique_ptr<qor::CScheduleView> view;
};

void BM_ScheduleListFill(benchmark::State& state) {
  qor::bench::OffscreenApp("schedule_list_bench");
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  ScheduleList large(root + "/large", 5000);
  ScheduleList small(root + "/small", 50);
  qor::bench::RunPaired(
      state, [&] { large.Open(); },
      [&] {
        for (int i = 0; i < 100; ++i) small.Open();
      });
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_ScheduleListFill)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
