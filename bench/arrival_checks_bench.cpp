#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "main/arrival_checks.h"

// An idle tick of the mail and message checks, where neither file is there, against a plain
// loop that makes the same two file tests with open(2).
namespace {

class UserFolder {
 public:
  UserFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~UserFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void BM_IdleArrivalChecks(benchmark::State& state) {
  UserFolder folder;
  qor::ArrivalChecks checks;
  checks.SetUserFolder(folder.Path());
  for (auto _ : state) {
    benchmark::DoNotOptimize(checks.CheckNewMail());
    benchmark::DoNotOptimize(checks.CheckNewMessage());
  }
}
BENCHMARK(BM_IdleArrivalChecks);

void BM_PlainOpenTests(benchmark::State& state) {
  UserFolder folder;
  const std::string mail = folder.Path() + "/mail.qor";
  const std::string message = folder.Path() + "/message.qor";
  for (auto _ : state) {
    for (const std::string* path : {&mail, &message}) {
      int fd = open(path->c_str(), O_RDWR | O_CLOEXEC);
      if (fd >= 0) close(fd);
      benchmark::DoNotOptimize(fd);
    }
  }
}
BENCHMARK(BM_PlainOpenTests);

}  // namespace
