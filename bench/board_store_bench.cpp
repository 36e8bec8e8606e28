// Loading and opening a board of 9,999 posts with the user's read marks against a plain read
// of the same two files (from the page cache, and from the disk as a share delivers them),
// the viewer opening it against an empty board, and its daily purge. The counter "ratio"
// compares the two sides of each run; items_per_second gives the time per post.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/load_ratio.h"
#include "bench/paired_rounds.h"
#include "boards/bbs/board_store.h"
#include "boards/bbs/board_viewer.h"
#include "boards/bbs/post_compaction.h"
#include "boards/bbs/read_mark_bitmap.h"

namespace {

// A full board: as many posts as the post numbers allow, the most a post list may hold.
constexpr int kPosts = 9999;
constexpr int kShownRows = 60;

// A board folder whose list holds that many posts and whose bitmap marks every third one.
std::string MakeBoard(const std::string& root, const std::string& board = "005",
                      int posts = kPosts) {
  const std::string folder = root + "/bbs/" + board;
  std::filesystem::create_directories(folder);
  std::string list;
  for (int n = 1; n <= posts; ++n) {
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

// Dates a list a minute back, as a board that nobody wrote in the last seconds finds it: a
// list written in the last moments is read whole.
void DateBack(const std::string& path) {
  std::filesystem::last_write_time(path,
                                   std::filesystem::last_write_time(path) - std::chrono::minutes(1));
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
      {listPath, marksPath}, static_cast<size_t>(kPosts) * qor::ListRecord::kSize,
      state.range(0) ? qor::bench::Cache::kCold : qor::bench::Cache::kWarm);
  state.SetItemsProcessed(state.iterations() * kPosts);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadPostList)->ArgName("cold")->Arg(0)->Arg(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// Opening a board of 9,999 posts (purge check, load) against a plain read of its two files;
// the board was purged today, as every opening after the first of the day finds. Also the
// time per post.
void BM_OpenBoard(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string folder = MakeBoard(root);
  const std::string listPath = folder + "/" + qor::kPostListName;
  std::optional<qor::ItemList> list;
  auto open = [&] {
    list.emplace();
    return qor::LoadPostList(*list, listPath, "012") == 1 && list->GetSize() == kPosts;
  };
  if (!open()) state.SkipWithError("board not opened");
  qor::bench::MeasureAgainstPlainRead(state, open, [&] { list.reset(); },
                                      {listPath, folder + "/" + qor::ReadMarkFileName("012")},
                                      static_cast<size_t>(kPosts) * qor::ListRecord::kSize);
  state.SetItemsProcessed(state.iterations() * kPosts);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_OpenBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

// The viewer opening a board of 9,999 posts (purge check, load, the texts of the rows a tall
// window draws: its model asks for no others until a column is sorted or a search runs)
// against opening an empty board, in the same run.
void BM_ViewerOpensBoardAgainstEmpty(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  MakeBoard(root);
  MakeBoard(root, "006", 0);
  std::string boards;
  for (int number : {5, 6}) {
    qor::ListRecord board;
    board.numberA = static_cast<int16_t>(number);
    board.title = "掲示板" + std::to_string(number);
    boards += board.Pack().value();
  }
  std::ofstream(root + "/bbs/" + qor::kBoardListName, std::ios::binary) << boards;
  qor::ConnectArgs args;
  args.boardFolder = root + "/bbs/";
  args.boardListPath = args.boardFolder + qor::kBoardListName;
  args.userNumberText = "012";
  qor::BoardViewer viewer(args, {});
  if (viewer.LoadBoards() != 2) state.SkipWithError("boards not loaded");
  auto open = [&viewer](int index, int posts) {
    return [&viewer, index, posts] {
      viewer.SelectBoard(index);
      size_t bytes = 0;
      for (int row = 0; row < std::min(viewer.RowCount(), kShownRows); ++row) {
        const qor::ListRecord& post = viewer.Posts().GetAt(viewer.RecordOfRow(row));
        for (int column = 0; column < qor::kPostColumnCount; ++column) {
          bytes += qor::BoardViewer::CellText(post, column).size();
        }
      }
      benchmark::DoNotOptimize(bytes);
      return viewer.RowCount() == posts;
    };
  };
  // The day's purge has run (it writes the list anew), some time ago.
  if (!open(1, kPosts)() || !open(2, 0)()) state.SkipWithError("board not opened");
  DateBack(root + "/bbs/005/" + qor::kPostListName);
  qor::bench::RunPaired(state, open(1, kPosts), open(2, 0));
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_ViewerOpensBoardAgainstEmpty)->UseManualTime()->Unit(benchmark::kMillisecond);

// The day's first opening of a board of 9,999 posts, which purges it (a fresh copy,
// nothing expired), against a plain read of the list.
void BM_DuePurge(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string folder = MakeBoard(root);
  qor::ItemList list;
  list.readerText = "012";
  list.path = folder + "/" + qor::kPostListName;
  list.folder = folder;
  const std::string marker = folder + "/" + qor::kPurgeMarkerName;
  qor::bench::MeasureAgainstPlainRead(
      state, [&] { return qor::PurgeExpiredPosts(list); },
      [&] { std::filesystem::remove(marker); }, {list.path},
      static_cast<size_t>(kPosts) * qor::ListRecord::kSize);
  state.SetItemsProcessed(state.iterations() * kPosts);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_DuePurge)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
