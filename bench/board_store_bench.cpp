// Loading a board of 10,000 posts with the user's read marks, against a plain read of the
// same two files in the same run. The counter "ratio" is load time / plain read time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/load_ratio.h"
#include "boards/bbs/board_store.h"
#include "boards/bbs/read_mark_bitmap.h"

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

void BM_LoadPostList(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string folder = MakeBoard(root);
  const std::string listPath = folder + "/" + qor::kPostListName;
  const std::string marksPath = folder + "/" + qor::ReadMarkFileName("012");
  std::optional<qor::ItemList> list;
  qor::bench::MeasureAgainstPlainRead(
      state,
      [&] {
        list.emplace();
        return qor::LoadPostList(*list, listPath, "012") == 1 && list->GetSize() == kPosts;
      },
      [&] { list.reset(); },
      {listPath, marksPath}, static_cast<size_t>(kPosts) * qor::ListRecord::kSize);
  state.SetItemsProcessed(state.iterations() * kPosts);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadPostList)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
