/*
 * Runs the purge of expired posts and the deletion of one post against a real temporary board
 * folder, with the clock set at 2025-04-01. The fixture writes a list file and the side files of
 * each post; a test then calls LoadPostList, PurgeExpiredPosts or DeletePost and compares the list
 * byte for byte and the side files by presence. LoadPostList runs the purge as well as filling the
 * ItemList, which is how most purge tests reach it. DeletePost works on a list loaded earlier, so
 * its tests need the load done in SetUp.
 */
#include "boards/bbs/post_compaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boards/bbs/board_store.h"
#include "boards/support/post_bytes.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::TempFolder;
namespace fs = std::filesystem;

constexpr std::time_t kOneDay = 24 * 60 * 60;

// A post of the board with an expiry (month 1-12; day 0: none), stored month 0-11.
std::string Post(int number, int year = 0, int month = 1, int day = 0) {
  std::string record = test::PostBytes(number, 7, {30, 15, 9, 1, 3, 125, 2, 90, 0},
                                       "post " + std::to_string(number));
  // Twelve bytes at offset 170 take six 16-bit values: three zeros, the day, the month from 0 and
  // the full year. Post(2, 2025, 4, 1) stores 1, 3, 2025 there. Twelve bytes replace twelve, so
  // the record keeps its 256 bytes and the list still adds up.
  if (day != 0) record.replace(170, 12, Le16({0, 0, 0, day, month - 1, year}));
  return record;
}

// One entry is 1024 bytes with the shown name at 0 and the stored path at 312. Entries are
// concatenated to make a list of several attachments.
std::string AttachmentEntry(const std::string& storedPath) {
  return Bytes(1024, {{0, "shown.txt"}, {312, storedPath}});
}

// A board folder with a post list, and for each post written with files its body, reader
// log, attachment list and one stored copy.
class BoardFixture : public ::testing::Test {
 protected:
  std::string Folder() const { return net_ / "001/bbs/004"; }
  std::string File(const std::string& name) const { return JoinPath(Folder(), name); }
  std::string ListPath() const { return File(kPostListName); }

  void WritePostFiles(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d", number);
    const std::string n = name;
    net_.Write("001/bbs/004/bbs" + n + ".txt", "body");
    net_.Write("001/bbs/004/bbs" + n + ".chk", std::string(32, '\1'));
    net_.Write("001/bbs/004/att" + n + ".txt", "copy");
    // The stored path names a share that does not exist here. Only its last part leads to the copy
    // in the board folder, so a test that expects the copy gone also shows that the path was not
    // used as it stands.
    net_.Write("001/bbs/004/fil" + n + ".lst",
               AttachmentEntry("\\\\pc\\share\\001\\bbs\\004\\att" + n + ".txt"));
  }
  // Must name the same four files as WritePostFiles, or ExpectFiles would find a file absent that
  // was never written.
  std::vector<std::string> PostFiles(int number) const {
    char n[8];
    std::snprintf(n, sizeof n, "%04d", number);
    return {File("bbs" + std::string(n) + ".txt"), File("bbs" + std::string(n) + ".chk"),
            File("fil" + std::string(n) + ".lst"), File("att" + std::string(n) + ".txt")};
  }
  void ExpectFiles(int number, bool present) const {
    for (const std::string& path : PostFiles(number)) EXPECT_EQ(fs::exists(path), present) << path;
  }

  test::JapanClock clock_;  // 2025-04-01
  TempFolder net_;
};

using PurgeTest = BoardFixture;

// The dates sit on both sides of today. Expiry 2025-04-01 keeps post 2, while 2025-03-31 drops
// post 3. The year weighs before month and day: 2024-12-31 goes although December is after April,
// 2026-01-01 stays although January is before it, and 1999-04-02 goes although its day is later.
TEST_F(PurgeTest, ExpiredPostsAndTheirFilesGoTheRestStaysInExactBytes) {
  const std::string kept = Post(1) + Post(2, 2025, 4, 1) + Post(4, 2025, 4, 2) + Post(6, 2026, 1, 1);
  const std::vector<std::string> expired = {Post(3, 2025, 3, 31), Post(5, 2024, 12, 31),
                                            Post(7, 1999, 4, 2)};
  // Expired records stand between kept ones and at the end, so the compaction has to close gaps in
  // the middle and shorten the file while keeping the order of the rest.
  net_.Write("001/bbs/004/bbslst.qor",
             Post(1) + expired[0] + Post(2, 2025, 4, 1) + Post(4, 2025, 4, 2) + expired[1] +
                 Post(6, 2026, 1, 1) + expired[2]);
  for (int number = 1; number <= 7; ++number) WritePostFiles(number);

  ItemList list;
  test::MessageCapture messages;
  ASSERT_EQ(LoadPostList(list, ListPath(), "012"), 1);
  EXPECT_TRUE(messages.Shown().empty());
  EXPECT_EQ(TempFolder::Read(ListPath()), kept);
  ASSERT_EQ(list.GetSize(), 4);
  // The time must be that of the compacted file; one taken before the rewrite would make the list
  // look changed.
  EXPECT_EQ(list.lastWriteTime, FileLastWriteTime(ListPath()));
  for (int number : {3, 5, 7}) ExpectFiles(number, false);
  for (int number : {1, 2, 4, 6}) ExpectFiles(number, true);
  EXPECT_FALSE(fs::exists(File(kPurgeCopyName)));
  EXPECT_FALSE(fs::exists(File(kBoardLockName)));
  // The marker is empty: its last-write time alone tells on which day the board was purged.
  EXPECT_EQ(TempFolder::Read(File(kPurgeMarkerName)), "");
  EXPECT_EQ(FileLastWriteTime(File(kPurgeMarkerName)), test::kTestMoment);
}

TEST_F(PurgeTest, RunsOnceADayPerBoard) {
  net_.Write("001/bbs/004/bbslst.qor", Post(1));
  ItemList list;
  ASSERT_EQ(LoadPostList(list, ListPath(), "012"), 1);
  ASSERT_TRUE(fs::exists(File(kPurgeMarkerName)));

  // Expired since the marker was dated: not due again today.
  net_.Write("001/bbs/004/bbslst.qor", Post(1) + Post(2, 2025, 3, 1));
  EXPECT_FALSE(PurgeExpiredPosts(list));
  ASSERT_EQ(LoadPostList(list, ListPath(), "012"), 1);
  EXPECT_EQ(list.GetSize(), 2);

  // Another board has its own marker.
  ItemList other;
  net_.Write("001/bbs/005/bbslst.qor", Post(2, 2025, 3, 1));
  ASSERT_EQ(LoadPostList(other, net_ / "001/bbs/005/bbslst.qor", "012"), 1);
  EXPECT_EQ(other.GetSize(), 0);

  // The next day purges, also a board whose list has nothing expired (a fresh copy).
  test::JapanClock tomorrow(test::kTestMoment + kOneDay);
  // The list still carries its path and folder from the earlier load. Post 2, kept a day ago only
  // because of the marker, goes now, and the marker moves to the new day, so the repeated call
  // below does nothing.
  EXPECT_TRUE(PurgeExpiredPosts(list));
  EXPECT_EQ(TempFolder::Read(ListPath()), Post(1));
  EXPECT_EQ(FileLastWriteTime(File(kPurgeMarkerName)), test::kTestMoment + kOneDay);
  EXPECT_FALSE(PurgeExpiredPosts(list));
}

TEST_F(PurgeTest, AListThatDoesNotAddUpStaysAndKeepsTheFilesOfItsPosts) {
  // Two records and seven bytes make 519, no multiple of 256. Post 1 has expired, so a purge that
  // deleted files before checking the length would lose its files while its record stayed.
  const std::string bytes = Post(1, 2025, 3, 1) + Post(2) + "partial";
  net_.Write("001/bbs/004/bbslst.qor", bytes);
  WritePostFiles(1);
  ItemList list;
  // Set by hand so that PurgeExpiredPosts runs alone, without the load around it.
  list.path = ListPath();
  list.folder = Folder();
  list.readerText = "012";
  EXPECT_FALSE(PurgeExpiredPosts(list));
  EXPECT_EQ(TempFolder::Read(ListPath()), bytes);
  ExpectFiles(1, true);
  EXPECT_FALSE(fs::exists(File(kPurgeCopyName)));
  // The marker was renewed first: no second try today.
  EXPECT_TRUE(fs::exists(File(kPurgeMarkerName)));
}

TEST_F(PurgeTest, ABoardWithoutItsFolderGetsNothingCreated) {
  ItemList list;
  // A missing list counts as an empty board, hence 1. Neither the marker nor the lock may bring
  // the folder into being.
  ASSERT_EQ(LoadPostList(list, ListPath(), "012"), 1);
  EXPECT_FALSE(fs::exists(Folder()));
}

// Loads three posts without expiry, so nothing is purged and index 1 is post 12 in the tests
// below.
class DeletePostTest : public BoardFixture {
 protected:
  void SetUp() override {
    net_.Write("001/bbs/004/bbslst.qor", Post(11) + Post(12) + Post(13));
    for (int number : {11, 12, 13}) WritePostFiles(number);
    ASSERT_EQ(LoadPostList(list_, ListPath(), "012"), 1);
    ASSERT_EQ(list_.GetSize(), 3);
  }
  ItemList list_;
};

TEST_F(DeletePostTest, RemovesTheRecordItsFilesAndTheEntry) {
  fs::remove(File("bbs0012.txt"));  // a post without body: no message for it
  test::MessageCapture messages;
  ASSERT_TRUE(DeletePost(list_, 1));
  // The streamed text is evaluated only when the expectation fails, so Texts()[0] is not read
  // while the vector is empty.
  EXPECT_TRUE(messages.Shown().empty()) << messages.Texts()[0];
  EXPECT_EQ(TempFolder::Read(ListPath()), Post(11) + Post(13));
  ExpectFiles(12, false);
  ExpectFiles(11, true);
  ExpectFiles(13, true);
  ASSERT_EQ(list_.GetSize(), 2);
  // Post 13 moves up from index 2 to 1, in step with the file.
  EXPECT_EQ(list_.GetAt(1).numberA, 13);
  EXPECT_EQ(list_.lastWriteTime, FileLastWriteTime(ListPath()));
  EXPECT_FALSE(fs::exists(File(kDeleteCopyName)));
  EXPECT_FALSE(fs::exists(File(kBoardLockName)));
}

TEST_F(DeletePostTest, FailuresAreToldAndChangeNothing) {
  const std::string bytes = TempFolder::Read(ListPath());
  struct Case {
    const char* what;
    std::string list;  // "" leaves the list as SetUp wrote it
    bool lockHeld;
    std::string message;
  };
  // The list in memory stays 11, 12, 13 while the file differs, so the record has to be found by
  // its number. In the last case position 1 of the file holds post 13, which a delete by index
  // would take; with post 12 there twice, no single record is meant.
  const std::vector<Case> cases = {
      {"lock held", "", true, File(kBoardLockName) + " タイムオーバ！！"},
      {"two records of the number", Post(11) + Post(12) + Post(12), false,
       kDeletePostFailedMessage},
      {"record gone", Post(11) + Post(13), false, kDeletePostFailedMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string stored = c.list.empty() ? bytes : c.list;
    net_.Write("001/bbs/004/bbslst.qor", stored);
    // A lock file left on disk plays another user's lock: the delete must give up with the timeout
    // message and keep its hands off the list.
    if (c.lockHeld) net_.Write("001/bbs/004/bbslst.loc", "003");
    test::MessageCapture messages;
    EXPECT_FALSE(DeletePost(list_, 1));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(TempFolder::Read(ListPath()), stored);
    ExpectFiles(12, true);
    EXPECT_EQ(list_.GetSize(), 3);
    EXPECT_FALSE(fs::exists(File(kDeleteCopyName)));
    // Frees the board for the next case; removing a file that is not there is no error.
    fs::remove(File(kBoardLockName));
  }
  fs::remove(ListPath());
  test::MessageCapture messages;
  EXPECT_FALSE(DeletePost(list_, 1));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{kPostListOpenFailedMessage});
}

TEST_F(DeletePostTest, AListNamingAnotherFileDeletesOnlyTheStoredCopies) {
  net_.Write("001/bbs/004/att0020", "copy");
  // The link has the name of a stored copy but points to the body of post 11. Neither the link nor
  // its target may go.
  fs::create_symlink(File("bbs0011.txt"), File("att0021.txt"));
  // Besides the proper copy, the entries try parent folders with both separators, a link, a path
  // ending in two dots and the post list itself. Cutting a path to its last part is not enough:
  // bbsttl.qor also exists beside the list, so the name must have the form of a stored copy too.
  net_.Write("001/bbs/004/fil0012.lst",
             AttachmentEntry("\\\\pc\\share\\001\\bbs\\004\\att0012.txt") +
                 AttachmentEntry("../bbsttl.qor") + AttachmentEntry("..\\title.txt") +
                 AttachmentEntry("att0020") + AttachmentEntry("att0021.txt") +
                 AttachmentEntry("C:\\x\\..") + AttachmentEntry("bbslst.qor"));
  net_.Write("001/bbs/bbsttl.qor", "boards");
  net_.Write("001/bbs/004/bbsttl.qor", "same name beside the list");
  net_.Write("001/bbs/004/title.txt", "title");

  test::MessageCapture messages;
  // Entries that are passed over do not make the deletion fail.
  ASSERT_TRUE(DeletePost(list_, 1));
  for (const char* gone : {"att0012.txt", "att0020", "fil0012.lst"}) {
    EXPECT_FALSE(fs::exists(File(gone))) << gone;
  }
  for (const char* stays : {"bbsttl.qor", "title.txt", "bbs0011.txt", "bbslst.qor"}) {
    EXPECT_TRUE(fs::exists(File(stays))) << stays;
  }
  EXPECT_TRUE(fs::is_symlink(File("att0021.txt")));
  EXPECT_EQ(TempFolder::Read(net_ / "001/bbs/bbsttl.qor"), "boards");
}

TEST_F(DeletePostTest, AttachmentsOfAMissingListAreNone) {
  // A missing list gives -1, a processed one 1; in the second case the list file goes together
  // with its copies.
  EXPECT_EQ(DeletePostAttachments(File("fil0099.lst")), -1);
  EXPECT_EQ(DeletePostAttachments(File("fil0011.lst")), 1);
  EXPECT_FALSE(fs::exists(File("att0011.txt")));
  EXPECT_FALSE(fs::exists(File("fil0011.lst")));
}

}  // namespace
}  // namespace qor
