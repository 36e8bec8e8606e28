// Loading a board of 10,000 posts with the user's read marks, against a plain read of the
// same two files in the same run. The counter "ratio" is load time / plain read time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "boards/bbs/board_store.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "platform/paths.h"

namespace {

constexpr int kPosts = 10000;

// A board folder whose list holds kPosts posts and whose bitmap marks every third one.
std::string MakeBoard(const std::string& root) {
  const std::string folder = root + "/bbs/005";
  std::filesystem::create_directories(folder);
  std::string list;
  for (int n = 1; n <= kPosts; ++n) {
    qor::ListRecord post;
    post.kind = qor::kKindPost;
    post.type = n % 7 == 0 ? qor::kPostTypeImportant : qor::kPostTypeNormal;
    post.peerNumber = static_cast<int16_t>(n % 40 + 1);
    post.peerName = "投稿者" + std::to_string(n % 40 + 1);
    post.numberA = post.numberB = static_cast<int16_t>(n);
    post.title = "会議室の予約について " + std::to_string(n);
    post.writtenTime = {2025, 4, 1, 9, 15, 30, 2, 90, 0};
    list += post.Pack().value();
  }
  std::ofstream(folder + "/" + qor::kPostListName, std::ios::binary) << list;
  qor::ReadMarkBitmap bitmap;
  for (int n = 1; n <= kPosts; n += 3) bitmap.Set(n);
  std::ofstream(folder + "/" + qor::ReadMarkFileName("012"), std::ios::binary) << bitmap.Bytes();
  return folder;
}

// The least a reader of the board must do: read both files whole.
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

void BM_LoadPostList(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string folder = MakeBoard(root);
  const std::string listPath = folder + "/" + qor::kPostListName;
  const std::string marksPath = folder + "/" + qor::ReadMarkFileName("012");
  std::string buffer(static_cast<size_t>(kPosts) * qor::ListRecord::kSize + 4096, '\0');
  double loadSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    qor::ItemList list;
    if (qor::LoadPostList(list, listPath, "012") != 1 || list.GetSize() != kPosts) {
      state.SkipWithError("load failed");
      break;
    }
    const auto loaded = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainRead(listPath, buffer) + PlainRead(marksPath, buffer));
    const auto read = std::chrono::steady_clock::now();
    const double load = std::chrono::duration<double>(loaded - start).count();
    loadSeconds += load;
    plainSeconds += std::chrono::duration<double>(read - loaded).count();
    state.SetIterationTime(load);
  }
  state.counters["ratio"] = plainSeconds > 0 ? loadSeconds / plainSeconds : 0;
  state.SetItemsProcessed(state.iterations() * kPosts);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadPostList)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
