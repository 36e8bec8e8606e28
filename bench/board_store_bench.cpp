// Loading and opening a board of 9,999 posts with the user's read marks against a plain read
// of the same two files (from the page cache, and from the disk as a share delivers them),
// the viewer opening it against an empty board and against a plain read, and its daily
// purge. The counter "ratio" compares the two sides of each run; items_per_second gives the
// time per post.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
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

// A viewer of two boards: 005 with 9,999 posts, 006 empty, both purged today some time ago
// (the day's purge writes the list anew), as every opening after the day's first finds them.
// An opening selects the board and makes the texts of the rows a tall window draws: its
// model asks for no others until a column is sorted, a search runs or the list scrolls.
class ViewerBoards {
 public:
  ViewerBoards() {
    char pattern[] = "/tmp/qor-bench-XXXXXX";
    root_ = mkdtemp(pattern);
    MakeBoard(root_);
    MakeBoard(root_, "006", 0);
    std::string boards;
    for (int number : {5, 6}) {
      qor::ListRecord board;
      board.numberA = static_cast<int16_t>(number);
      board.title = "掲示板" + std::to_string(number);
      boards += board.Pack().value();
    }
    std::ofstream(root_ + "/bbs/" + qor::kBoardListName, std::ios::binary) << boards;
    qor::ConnectArgs args;
    args.boardFolder = root_ + "/bbs/";
    args.boardListPath = args.boardFolder + qor::kBoardListName;
    args.userNumberText = "012";
    viewer_.emplace(args, qor::UserRecord{});
    ready_ = viewer_->LoadBoards() == 2 && Open(1, kPosts)() && Open(2, 0)();
    DateBack(ListPath());
  }
  ~ViewerBoards() { std::filesystem::remove_all(root_); }

  bool Ready() const { return ready_; }
  std::string ListPath() const { return root_ + "/bbs/005/" + qor::kPostListName; }
  std::string MarksPath() const { return root_ + "/bbs/005/" + qor::ReadMarkFileName("012"); }

  // Opening the board at that index of the board list, which holds that many posts.
  std::function<bool()> Open(int index, int posts) {
    return [this, index, posts] {
      viewer_->SelectBoard(index);
      size_t bytes = 0;
      for (int row = 0; row < std::min(viewer_->RowCount(), kShownRows); ++row) {
        const qor::ListRecord& post = viewer_->Posts().GetAt(viewer_->RecordOfRow(row));
        for (int column = 0; column < qor::kPostColumnCount; ++column) {
          bytes += qor::BoardViewer::CellText(post, column).size();
        }
      }
      benchmark::DoNotOptimize(bytes);
      return viewer_->RowCount() == posts;
    };
  }

 private:
  std::string root_;
  std::optional<qor::BoardViewer> viewer_;
  bool ready_ = false;
};

// The viewer opening the board of 9,999 posts against opening the empty board, in the same
// run. Each side has a viewer of its own, so that an opening replaces only what that side's
// previous opening read.
void BM_ViewerOpensBoardAgainstEmpty(benchmark::State& state) {
  ViewerBoards full;
  ViewerBoards empty;
  if (!full.Ready() || !empty.Ready()) state.SkipWithError("board not opened");
  qor::bench::RunPaired(state, full.Open(1, kPosts), empty.Open(2, 0));
}
BENCHMARK(BM_ViewerOpensBoardAgainstEmpty)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same opening against a plain read of the board's two files (list and read marks), from
// the page cache and from the disk as a share delivers them.
void BM_ViewerOpensBoardAgainstPlainRead(benchmark::State& state) {
  ViewerBoards boards;
  if (!boards.Ready()) state.SkipWithError("board not opened");
  qor::bench::MeasureAgainstPlainRead(
      state, boards.Open(1, kPosts), [] {}, {boards.ListPath(), boards.MarksPath()},
      static_cast<size_t>(kPosts) * qor::ListRecord::kSize,
      state.range(0) ? qor::bench::Cache::kCold : qor::bench::Cache::kWarm);
}
BENCHMARK(BM_ViewerOpensBoardAgainstPlainRead)
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
