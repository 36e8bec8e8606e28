// A whereabouts board refresh of 300 users (the displayed-users list and every user's
// bord.qor), against a plain read of the same files in the same run. The counter "ratio" is
// refresh time / plain read time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/call_count.h"
#include "bench/load_ratio.h"
#include "boards/whereabouts/whereabouts_board.h"
#include "framework/program_table.h"
#include "platform/network_folder.h"
#include "platform/paths.h"

namespace {

constexpr int kUsers = 300;

// NetDir with kUsers users, each with a bord.qor written now, all shown on user 1's board.
// The files the refresh reads, the list first.
std::vector<std::string> MakeNet(const std::string& net) {
  std::string list;
  std::vector<std::string> files = {net + "/001/regist.qor"};
  for (int n = 1; n <= kUsers; ++n) {
    qor::UserRecord user;
    user.userNumber = static_cast<int16_t>(n);
    user.folderText = qor::UserFolderText(n);
    user.name = "利用者" + std::to_string(n);
    user.loginName = "user" + std::to_string(n);
    list += user.Pack().value();
    const std::string folder = qor::UserFolderPath(net, n);
    std::filesystem::create_directories(folder);
    qor::WhereaboutsRecord record;
    record.path = folder + "/bord.qor";
    record.name = user.name;
    record.destination = n % 3 == 0 ? "在席" : "外出（本社会議室）";
    record.returnNote = n % 5 == 0 ? "未定" : "";
    record.returnHour = 17;
    record.writerToWrite = user.name;
    record.state = static_cast<int16_t>(n % 3);
    record.WriteWhereabouts();
    files.push_back(record.path);
  }
  std::ofstream(files.front(), std::ios::binary) << list;
  return files;
}

void BM_RefreshBoard(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string net = mkdtemp(pattern);
  qor::SetNetworkFolder(net);
  const std::vector<std::string> files = MakeNet(net);
  const std::string line = "QorConnect 0 0 " + net + "/001 qor.ini user1";
  qor::ConnectArgs args;
  qor::ParseConnectArgs(*qor::FindProgram("QorBord"), line, &args, net);
  qor::WhereaboutsBoard board(args, qor::UserRecord{});
  qor::bench::MeasureAgainstPlainRead(
      state,
      [&] {
        board.RefreshBoard();
        return board.RowCount() == kUsers;
      },
      [] {}, files, static_cast<size_t>(kUsers) * qor::UserRecord::kSize);
  state.SetItemsProcessed(state.iterations() * kUsers);
  qor::SetNetworkFolder("");
  std::filesystem::remove_all(net);
}
BENCHMARK(BM_RefreshBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

// The calls on the network folder of one refresh of 300 users. Minimal: open, status call,
// read and close of the list and of each user's bord.qor (1,204).
void BM_RefreshCalls(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string net = mkdtemp(pattern);
  qor::SetNetworkFolder(net);
  MakeNet(net);
  const std::string line = "QorConnect 0 0 " + net + "/001 qor.ini user1";
  qor::ConnectArgs args;
  qor::ParseConnectArgs(*qor::FindProgram("QorBord"), line, &args, net);
  qor::WhereaboutsBoard board(args, qor::UserRecord{});
  board.RefreshBoard();
  QorCallCounts counts{};
  for (auto _ : state) {
    qor::bench::CallCount count(net);
    board.RefreshBoard();
    counts = qor::bench::CallCount::Take();
  }
  qor::bench::ReportCalls(state, counts, 1, 4 * (kUsers + 1));
  qor::SetNetworkFolder("");
  std::filesystem::remove_all(net);
}
BENCHMARK(BM_RefreshCalls)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
