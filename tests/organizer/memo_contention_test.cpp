// A memo store deletes memos while another process registers memos in the same folder: the
// deletion holds the list from its copy to the replace, so no registration is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "organizer/memo/memo_list.h"
#include "organizer/memo/memo_store.h"
#include "organizer/memo/memo_text_files.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

// The own memos are registered first in an empty folder, so they take numbers 1 to 40. The other
// store's memos follow from 41, far below the wrap after 9999, so a number tells whose memo it is.
constexpr int kOwnMemos = 40;
constexpr int kOtherMemos = 400;

TEST(MemoContentionTest, DeletingWhileAnotherProcessRegistersLosesNothing) {
  test::TempFolder folder;
  MemoPlace place;
  place.own = false;
  place.folder = folder.Path();
  place.listPath = folder / kMemoListName;
  MemoStore store(place);
  ASSERT_EQ(store.Load(), 1);
  for (int i = 0; i < kOwnMemos; ++i) ASSERT_NE(store.Register("mine", "mine"), 0);

  test::ChildProcess other(
      {QOR_TEST_BIN_DIR "/qor_register_memos", folder.Path(), "2", std::to_string(kOtherMemos)});
  ASSERT_TRUE(other.Started());
  std::set<int> registered;
  // A number handed out twice makes the insert return false and fails here.
  auto take = [&registered](const std::string& line) {
    int number = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "ok %d", &number), 1) << line;
    EXPECT_TRUE(registered.insert(number).second) << number;
  };
  // Start deleting once the other store is writing.
  std::optional<std::string> first = other.ReadLine();
  ASSERT_TRUE(first);
  take(*first);
  for (int deleted = 0; deleted < kOwnMemos; ++deleted) {
    // Loaded anew on each round: DeleteMemo leaves the list it is given as it was, and rows move
    // while the other process writes.
    MemoList list;
    ASSERT_EQ(LoadMemoList(list, place.listPath), 1);
    int mine = 0;
    while (mine < list.GetSize() && list.GetAt(mine).title != "mine") ++mine;
    // Each round removes one of the 40 own memos, so one must still be found.
    ASSERT_LT(mine, list.GetSize());
    ASSERT_TRUE(DeleteMemo(list, mine));
  }
  while (std::optional<std::string> line = other.ReadLine()) take(*line);
  ASSERT_EQ(other.Wait(), 0);
  ASSERT_EQ(registered.size(), static_cast<size_t>(kOtherMemos));

  MemoList list;
  ASSERT_EQ(LoadMemoList(list, place.listPath), 1);
  std::set<int> listed;
  for (int i = 0; i < list.GetSize(); ++i) {
    const MemoRecord& memo = list.GetAt(i);
    EXPECT_NE(memo.title, "mine");
    listed.insert(memo.number);
    EXPECT_EQ(ReadRevision(folder.Path(), memo, kLatestLevel), memo.title + " text");
  }
  // A registration lost to a replaced list would be missing from the listed numbers, and a deleted
  // memo that came back would be one too many.
  EXPECT_EQ(listed, registered);
  for (int number = 1; number <= kOwnMemos; ++number) {
    EXPECT_FALSE(MemoFilesPresent(folder.Path(), number)) << number;
  }
}

}  // namespace
}  // namespace qor
