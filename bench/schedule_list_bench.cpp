// The calendar's schedule list filled and sorted by its start, as the window opens it: the
// per-schedule cost of 5,000 schedules against that of 50 in the same run (50 filled a
// hundred times), so that the counter "ratio" says how far the fill is from linear; and the
// calendar's start with 500 or 5,000 schedules against 50 (run under dbus-run-session when
// the desktop has none).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/offscreen_app.h"
#include "bench/paired_rounds.h"
#include "bench/program_start.h"
#include "bench/schedule_fixture.h"
#include "bench/share_fixture.h"
#include "framework/connect_args.h"
#include "framework/program_table.h"
#include "framework/stored_time.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"
#include "organizer/calendar/widgets/schedule_view.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_store.h"
#include "platform/folders.h"

namespace {

// The document and list of one calendar over a list of count schedules.
struct ScheduleList {
  ScheduleList(const std::string& root, int count) : document(context) {
    document.Schedules().LoadScheduleMap(qor::bench::WriteScheduleList(root, count));
  }
  void Open() {
    view = std::make_unique<qor::CScheduleView>(document, args);
    view->OnInitialUpdate();
  }
  qor::ConnectArgs args;
  qor::UserRecord own;
  qor::ProgramContext context{*qor::FindProgram("QorCale"), args, own};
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

// QorCale started from its QorConnect line until its frame answers, for a user with 500 or
// 5,000 schedules (the argument) against one with 50, in the same run: the counter "ratio"
// is what the list's size adds to the start a user waits for.
void BM_CalendarStartAgainstFewSchedules(benchmark::State& state) {
  qor::bench::OffscreenApp("schedule_list_bench");
  namespace fs = std::filesystem;
  const fs::path program = fs::path(qor::ProgramFolder()) / "QorCale";
  std::error_code ec;
  if (!fs::exists(program)) fs::create_symlink(fs::path(qor::ProgramFolder()) / "../bin/QorCale", program, ec);
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  auto folderWith = [&root](int count) {
    const fs::path net = root / std::to_string(count);
    fs::create_directories(net / "001");
    qor::bench::WriteFile(net / "regist.qor", qor::bench::RegisteredUser(1).Pack().value());
    qor::bench::WriteScheduleList((net / "001").string(), count);
    return "QorCale QorConnect 0 0 " + (net / "001").string() + " qor.ini yamada";
  };
  const std::string many = folderWith(static_cast<int>(state.range(0)));
  const std::string few = folderWith(50);
  fs::create_directories(root / "win");
  fs::create_directories(root / "run");
  setenv("QOR_WINDIR", (root / "win").c_str(), 1);
  setenv("QOR_RUNDIR", (root / "run").c_str(), 1);
  bool failed = false;
  auto start = [&failed](const std::string& line) {
    const double seconds = qor::bench::StartSuiteProgram(line).seconds;
    failed = failed || seconds < 0;
    return std::max(seconds, 0.0);
  };
  qor::bench::RunPaired(state, [&] { return start(many); }, [&] { return start(few); });
  if (failed) state.SkipWithError("QorCale did not start or answer (no session bus?)");
  fs::remove_all(root, ec);
}
BENCHMARK(BM_CalendarStartAgainstFewSchedules)
    ->ArgName("schedules")
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
