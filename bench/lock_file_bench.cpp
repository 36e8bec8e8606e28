// The calls on the network folder to take and release a lock file (CLockFile), counted by the
// call counter. Minimal: an exclusive create, its write and close, and the delete (4), with
// the status test before it (5).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/call_count.h"
#include "framework/lock_file.h"
#include "platform/network_folder.h"

namespace {

void BM_LockFileCalls(benchmark::State& state) {
  char pattern[] = "/tmp/qor-lock-XXXXXX";
  const std::string net = mkdtemp(pattern);
  std::filesystem::create_directories(net + "/001");
  qor::SetNetworkFolder(net);
  const std::string lock = net + "/001/rcvlst.loc";
  {
    // The network folder's descriptor is opened once per process, not per lock.
    qor::CLockFile first;
    if (!first.AcquireLockFile(lock, "001") || !first.ReleaseLockFile()) {
      state.SkipWithError("lock not taken");
    }
  }
  QorCallCounts total{};
  double taken = 0;
  for (auto _ : state) {
    qor::bench::CallCount count(net);
    qor::CLockFile file;
    const bool ok = file.AcquireLockFile(lock, "001") && file.ReleaseLockFile();
    total = qor::bench::CallCount::Take();
    if (!ok) {
      state.SkipWithError("lock not taken");
      break;
    }
    taken = 1;
  }
  if (taken > 0) qor::bench::ReportCalls(state, total, 1, 5);
  qor::SetNetworkFolder("");
  std::filesystem::remove_all(net);
}
BENCHMARK(BM_LockFileCalls)->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace
