// Opening the received-items list with 9,999 items against opening an empty list in the same
// run, alternating: in this process (load under rcvlst.loc, fill, show, first paint) and as
// QorRList's own start (from the start until its frame answers on the bus, which its event
// loop does once the list is shown). The counter "ratio" is full list / empty list. Run under
// dbus-run-session when the desktop has no session bus.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/offscreen_app.h"
#include "bench/paired_rounds.h"
#include "bench/program_start.h"
#include "framework/record_table_model.h"
#include "framework/widgets/list_view_ex.h"
#include "messaging/lists/received_item_store.h"
#include "platform/folders.h"

namespace {

constexpr int kItems = 9999;

std::string MakeFolder(const std::string& root, int items) {
  const std::string folder = root + "/" + std::to_string(items) + "/001";
  std::filesystem::create_directories(folder);
  std::string list;
  for (int n = 1; n <= items; ++n) {
    qor::ListRecord item;
    item.state = n % 3 == 0 ? 0 : 1;
    item.kind = n % 5 == 0 ? 1 : 2;
    item.type = n % 11 == 0 ? 3 : 2;
    item.peerNumber = static_cast<int16_t>(n % 40 + 1);
    item.peerName = "送信者" + std::to_string(n % 40 + 1);
    item.numberA = item.numberB = static_cast<int16_t>(n);
    item.title = "会議室の予約について " + std::to_string(n);
    item.writtenTime = {2025, 4, 1, 9, 15, 30, 2, 90, 0};
    list += item.Pack().value();
  }
  std::ofstream(folder + "/rcvlst.qor", std::ios::binary) << list;
  return folder;
}

// Load, fill and show until the first paint is done; the seconds it took.
double OpenList(const std::string& folder) {
  const auto start = std::chrono::steady_clock::now();
  qor::ReceivedItemStore store(folder, "001");
  if (store.Load() != 1) return -1;
  qor::CRecordTableModel<qor::ListRecord> model(
      store.Items(), qor::ReceivedItemStore::Columns(),
      [](const qor::ListRecord& r) { return qor::ReceivedItemStore::RowFlag(r, true); },
      qor::ReceivedItemStore::kRowOrder);
  qor::CListViewEx view;
  view.SetFlagColours({{'1', QColor(255, 0, 0)}, {'2', QColor(0, 0, 255)}});
  view.SetListModel(&model, std::vector<bool>(5, true));
  model.Reload();
  view.resize(550, 450);
  view.show();
  view.repaint();
  QApplication::processEvents();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The full list against the empty one, alternating which goes first; "ratio" is full / empty.
void MeasureAgainstEmpty(benchmark::State& state, double (*open)(const std::string& folder),
                         const std::string& full, const std::string& empty, const char* failure) {
  bool failed = false;
  auto timed = [&](const std::string& folder) {
    const double seconds = open(folder);
    failed = failed || seconds < 0;
    return std::max(seconds, 0.0);
  };
  qor::bench::RunPaired(state, [&] { return timed(full); }, [&] { return timed(empty); });
  if (failed) state.SkipWithError(failure);
}

void BM_OpenReceivedList(benchmark::State& state) {
  qor::bench::OffscreenApp("received_list_bench");
  const std::string root = std::filesystem::temp_directory_path() / ("qor_rcvlist_bench_" + std::to_string(getpid()));
  const std::string full = MakeFolder(root, kItems);
  const std::string empty = MakeFolder(root, 0);
  MeasureAgainstEmpty(state, &OpenList, full, empty, "load failed");
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_OpenReceivedList)->UseManualTime()->Unit(benchmark::kMillisecond);

// QorRList started for the user folder until it has shown its list; -1 on failure.
double StartToShownList(const std::string& folder) {
  return qor::bench::StartSuiteProgram("QorRList QorConnect 0 0 " + folder + " qor.ini bench").seconds;
}

void BM_StartReceivedListProgram(benchmark::State& state) {
  qor::bench::OffscreenApp("received_list_bench");
  // A starter finds programs in its own folder only: the bench's folder gets a link.
  const std::filesystem::path program = std::filesystem::path(qor::ProgramFolder()) / "QorRList";
  std::error_code ec;
  if (!std::filesystem::exists(program)) {
    std::filesystem::create_symlink(std::filesystem::path(qor::ProgramFolder()) / "../bin/QorRList", program, ec);
  }
  const std::string root = std::filesystem::temp_directory_path() / ("qor_rcvlist_start_" + std::to_string(getpid()));
  std::filesystem::create_directories(root + "/win");
  setenv("QOR_WINDIR", (root + "/win").c_str(), 1);
  const std::string full = MakeFolder(root, kItems);
  const std::string empty = MakeFolder(root, 0);
  MeasureAgainstEmpty(state, &StartToShownList, full, empty,
                     "QorRList did not start and show its list (no session bus?)");
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_StartReceivedListProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);


}  // namespace
