#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/retry_file.h"
#include "platform/shared_file.h"

namespace {

// One list file of 100 records in a fresh folder, removed at the end.
class ListFile {
 public:
  ListFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
    path_ = folder_ + "/rcvlst.qor";
    std::ofstream(path_, std::ios::binary) << std::string(256 * 100, '\0');
  }
  ~ListFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

void OpenClose(benchmark::State& state, unsigned flags) {
  ListFile list;
  for (auto _ : state) {
    qor::SharedFile file;
    if (!file.Open(list.Path(), flags)) state.SkipWithError("open failed");
    file.Close();
  }
}

void BM_SharedFileOpenDenyWriteRead(benchmark::State& state) {
  OpenClose(state, qor::kModeRead | qor::kShareDenyWrite);
}
BENCHMARK(BM_SharedFileOpenDenyWriteRead);

void BM_SharedFileOpenExclusive(benchmark::State& state) {
  OpenClose(state, qor::kModeReadWrite | qor::kShareExclusive);
}
BENCHMARK(BM_SharedFileOpenExclusive);

void BM_OpenWithRetryExisting(benchmark::State& state) {
  ListFile list;
  for (auto _ : state) {
    qor::CRetryFile file;
    if (!file.Open(list.Path(), qor::kModeRead | qor::kShareDenyWrite)) {
      state.SkipWithError("open failed");
    }
  }
}
BENCHMARK(BM_OpenWithRetryExisting);

}  // namespace
