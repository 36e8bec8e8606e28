// Two post entries on two PCs post to one board at once: the exclusive opens alone keep
// the post numbers unique, every record whole and each author's read marks complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "boards/bbs/board_store.h"
#include "platform/paths.h"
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

}  // namespace
}  // namespace qor
