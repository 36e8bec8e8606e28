// Two post entries on two PCs post to one board at once: the exclusive opens alone keep
// the post numbers unique, every record whole and each author's read marks complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <set>
#include <thread>

#include "boards/bbs/board_store.h"
#include "boards/bbs/post_compaction.h"
#include "boards/support/post_bytes.h"
#include "support/record_bytes.h"
#include "platform/paths.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/numbering_writers.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

constexpr int kAuthors = 2;
constexpr int kPostsEach = 1000;

TEST(BoardContentionTest, TwoAuthorsPostingAtOnceLoseNothing) {
  test::TempFolder net;
  const std::string folder = BoardFolder(BoardRoot(net / "001"), 5);
  std::filesystem::create_directory(net / "bbs");
  const std::set<int> reported = test::RunNumberingWriters(
      QOR_TEST_BIN_DIR "/qor_append_posts", folder, kAuthors, kPostsEach);
  ASSERT_EQ(reported.size(), static_cast<size_t>(kAuthors * kPostsEach));

  for (int author = 1; author <= kAuthors; ++author) {
    ItemList list;
    ASSERT_EQ(LoadPostList(list, folder + kPostListName, UserFolderText(author)), 1);
    ASSERT_EQ(list.GetSize(), kAuthors * kPostsEach);
    std::set<int> numbers;
    int lastOwn = -1;
    for (int i = 0; i < list.GetSize(); ++i) {
      const ListRecord& post = list.GetAt(i);
      EXPECT_TRUE(numbers.insert(post.numberB).second);
      EXPECT_EQ(post.numberA, post.numberB);
      EXPECT_EQ(post.kind, kKindPost);
      int writer = 0, index = 0;
      ASSERT_EQ(std::sscanf(post.GetTitle().c_str(), "掲示 %d %d", &writer, &index), 2)
          << post.GetTitle();
      EXPECT_EQ(post.peerNumber, writer);
      EXPECT_EQ(post.peerName, "author" + std::to_string(writer));
      // Each author has read exactly his own posts, which stand in his order.
      EXPECT_EQ(post.state, writer == author ? kPostStateRead : 0) << post.numberB;
      if (writer == author) {
        EXPECT_EQ(index, lastOwn + 1);
        lastOwn = index;
      }
    }
    EXPECT_EQ(numbers, reported);
  }
}

// A viewer purges the board over and over while another PC's post entry appends: the
// append waits for each compaction, so every post told saved is in the list.
TEST(BoardContentionTest, PurgesWhileAnotherProcessAppendsLoseNoPost) {
  test::TempFolder net;
  const std::string folder = BoardFolder(BoardRoot(net / "001"), 5);
  // Old posts that stay make each copy long enough for appends to fall into it.
  constexpr int kOldPosts = 4000;
  std::string old;
  for (int number = 5001; number <= 5000 + kOldPosts; ++number) {
    old += test::PostBytes(number, 3, {0, 0, 0, 1, 0, 100, 0, 0, 0}, "old");
  }
  for (int number = 9001; number <= 9020; ++number) {
    std::string post = test::PostBytes(number, 3, {0, 0, 0, 1, 0, 100, 0, 0, 0}, "expired");
    old += post.replace(170, 12, test::Le16({0, 0, 0, 1, 0, 2000}));
  }
  net.Write("bbs/005/bbslst.qor", old);

  ItemList list;
  list.readerText = "012";
  list.path = folder + kPostListName;
  list.folder = folder;
  std::atomic<bool> appending = true;
  int replaced = 0;
  std::thread viewer([&] {
    while (appending) {
      std::filesystem::remove(folder + kPurgeMarkerName);
      if (PurgeExpiredPosts(list)) ++replaced;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const std::set<int> reported =
      test::RunNumberingWriters(QOR_TEST_BIN_DIR "/qor_append_posts", folder, 1, 300);
  appending = false;
  viewer.join();
  EXPECT_GT(replaced, 1);

  ASSERT_EQ(LoadPostList(list, folder + kPostListName, "012"), 1);
  std::set<int> appended;
  for (int i = 0; i < list.GetSize(); ++i) {
    if (list.GetAt(i).numberB <= 5000) appended.insert(list.GetAt(i).numberB);
  }
  EXPECT_EQ(reported.size(), 300u);
  EXPECT_EQ(appended, reported);
  EXPECT_EQ(list.GetSize(), kOldPosts + 300);
}

// Two post entries post at once across the counter's wrap and are killed at some moment
// each round (after a backup, before its clean-up, or anywhere); the next post leaves the
// board its five newest backups and no more.
TEST(BoardContentionTest, TwoPostersAndKillsLeaveTheFiveNewestBackups) {
  test::TempFolder net;
  const std::string folder = BoardFolder(BoardRoot(net / "001"), 5);
  net.Write("bbs/005/" + std::string(kPostCounterName), test::Le16({9960}));
  auto poster = [&](const char* author, const char* count) {
    auto child = std::make_unique<test::ChildProcess>(
        std::vector<std::string>{QOR_TEST_BIN_DIR "/qor_write_posts", folder, author, count});
    EXPECT_TRUE(child->Started());
    return child;
  };
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    auto first = poster("1", "1000");
    auto second = poster("2", "1000");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(first->ReadLine() && second->ReadLine());
    std::this_thread::sleep_for(std::chrono::microseconds(150 * round));
    second.reset();  // SIGKILL
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(first->ReadLine());
    std::this_thread::sleep_for(std::chrono::microseconds(100 * round));
    first.reset();

    auto next = poster("3", "1");
    int number = 0;
    const std::optional<std::string> told = next->ReadLine();
    ASSERT_TRUE(told);
    ASSERT_EQ(std::sscanf(told->c_str(), "ok %d", &number), 1) << *told;
    ASSERT_EQ(next->Wait(), 0);
    // A poster killed between its backup's copy and the copy's rename leaves the copy, which
    // goes once it is ten minutes old (PostWriterTest).
    std::vector<std::string> backups;
    for (const std::string& name : test::ListFolder(folder)) {
      if (name.starts_with("sav") && name.size() == 11) backups.push_back(name);
    }
    EXPECT_EQ(backups.size(), 5u) << ::testing::PrintToString(backups);
    char newest[16];
    std::snprintf(newest, sizeof newest, "sav%04d.qor", number);
    EXPECT_NE(std::find(backups.begin(), backups.end(), newest), backups.end()) << newest;
  }
}

}  // namespace
}  // namespace qor
