// The open of a shared file against its twin: open, the whole-file OFD lock, close.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/paired_rounds.h"
#include "framework/retry_file.h"
#include "platform/network_folder.h"
#include "platform/shared_file.h"

namespace {

// One list file of 100 records in a fresh network folder (in its folder "001" where
// inUserFolder: a path of two components below the network folder), removed at the end.
class ListFile {
 public:
  explicit ListFile(bool inUserFolder = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
    const std::string listFolder = inUserFolder ? folder_ + "/001" : folder_;
    std::filesystem::create_directory(listFolder);
    path_ = listFolder + "/rcvlst.qor";
    std::ofstream(path_, std::ios::binary) << std::string(256 * 100, '\0');
    qor::SetNetworkFolder(folder_);
  }
  ~ListFile() {
    qor::SetNetworkFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

// What a share mode needs at the least: the open and the lock of the whole file.
bool TwinOpenClose(const std::string& path, unsigned flags) {
  const bool reader = flags == (qor::kModeRead | qor::kShareDenyWrite);
  const int fd = open(path.c_str(), (reader ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock {};
  lock.l_type = reader ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  const bool locked = fcntl(fd, F_OFD_SETLK, &lock) == 0;
  close(fd);
  return locked;
}

// Args: the open flags (0x20 a reader denying writers, 0x12 exclusive read/write), and 1
// for a list in a user folder (as the item lists are) against 0 for one in the network
// folder itself (as the user directory is).
void BM_Open(benchmark::State& state) {
  ListFile list(state.range(1) != 0);
  const unsigned flags = static_cast<unsigned>(state.range(0));
  qor::bench::RunPaired(
      state,
      [&] {
        qor::SharedFile file;
        return file.Open(list.Path(), flags);
      },
      [&] { return TwinOpenClose(list.Path(), flags); }, 1000);
}
BENCHMARK(BM_Open)
    ->ArgsProduct({{0x20, 0x12}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kNanosecond);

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
