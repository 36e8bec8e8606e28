#include "boards/bbs/post_writer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boards/bbs/board_store.h"
#include "framework/attachment_list.h"
#include "messaging/common/attachment_store.h"
#include "platform/clock.h"
#include "platform/network_folder.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/folder_snapshot.h"
#include "support/injected_fault.h"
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

// The clock's 2025-04-01 09:15:30 in nine fields: second, minute, hour, day, month from 0, years
// since 1900, weekday (2 is Tuesday), day of the year from 0 (31 + 28 + 31 = 90) and no summer
// time.
constexpr std::initializer_list<int> kWrittenNow = {30, 15, 9, 1, 3, 125, 2, 90, 0};

class PostWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(Board()); }
  std::string Board(const std::string& name = "") const { return net_ / ("bbs/004/" + name); }
  // The source file lies outside the board folder, as a file picked by the user would, so a stored
  // copy can be told from its source.
  AttachmentRecord Source(const std::string& name, const std::string& bytes) {
    AttachmentRecord attachment;
    attachment.sourcePath = net_.Write("home/" + name, bytes);
    attachment.title = name;
    return attachment;
  }
  PostDraft Draft() {
    PostDraft draft;
    draft.title = "abc";
    draft.body = "x\ny";
    draft.important = true;
    draft.expiry = {2025, 4, 30};
    draft.attachments = {Source("a.txt", "first"), Source("b.bin", "second")};
    return draft;
  }

  test::JapanClock clock_;
  TempFolder net_;
  // Declared after net_, because its initializer uses the folder's path.
  PostWriter writer_{net_ / "bbs/004/", 12, "山田", "012"};
};

TEST_F(PostWriterTest, ANewPostWritesEveryFile) {
  test::MessageCapture messages;
  ASSERT_EQ(writer_.WriteNewPost(Draft()), 1);
  EXPECT_TRUE(messages.Shown().empty());
  // Expected bytes are written out by hand. The title is stored with each byte raised by one, so
  // "abc" becomes "bcd", while the author's name stays plain CP932. The expiry 2025-04-30 is
  // stored as 30, 3, 2025, its month counted from 0.
  const std::string record = Bytes(256, {{1, "\x03\x03"},
                                         {12, Le16({12})},
                                         {14, "\x8E\x52\x93\x63"},
                                         {36, Le16({1, 1})},
                                         {40, Le16(kWrittenNow)},
                                         {76, "bcd"},
                                         {170, Le16({0, 0, 0, 30, 3, 2025})}});
  EXPECT_EQ(TempFolder::Read(Board(kPostListName)), record);
  // The backup is taken after the new record is in the list, so with one post both files are
  // equal.
  EXPECT_EQ(TempFolder::Read(Board("sav0001.qor")), record);
  // The line feed becomes carriage return and line feed, then each byte goes up by one: 0D 0A is
  // stored as 0E 0B.
  EXPECT_EQ(TempFolder::Read(Board("bbs0001.txt")), "y\x0E\x0Bz");
  AttachmentList list;
  ASSERT_EQ(list.LoadAttachmentList(Board("fil0001.lst")), 2);
  EXPECT_EQ(TempFolder::Read(list.StoredCopyPath(0)), "first");
  EXPECT_EQ(TempFolder::Read(list.StoredCopyPath(1)), "second");
  ItemList posts;
  ASSERT_EQ(LoadPostList(posts, Board(kPostListName), "012"), 1);
  // The author's own post loads as read, since posting already marks it for reader 012.
  EXPECT_EQ(posts.GetAt(0).state, kPostStateRead);
}

// bbs or the board folder made a link to a colleague's folder: the post fails and is told,
// and that folder keeps every name, byte and mode (no body, list, counter or backup there).
TEST_F(PostWriterTest, ABoardFolderOrBbsThatIsALinkTakesNoPost) {
  SetNetworkFolder(net_.Path());
  for (const std::string linked : {"bbs/004", "bbs"}) {
    SCOPED_TRACE(linked);
    TempFolder outside;
    const std::string target = outside / "folder";
    test::WritePrivateFolder(target, {{"bbsnum.qor", std::string(4, '\0')},
                                      {"bbslst.qor", std::string(256, 'x')},
                                      {"004/bbslst.qor", std::string(256, 'y')}});
    const auto before = test::FolderSnapshot(outside.Path());
    fs::remove_all(net_ / "bbs");
    fs::create_directories(net_ / "bbs");
    fs::remove_all(net_ / linked);
    fs::create_symlink(target, net_ / linked);
    test::MessageCapture messages;
    EXPECT_EQ(writer_.WriteNewPost(Draft()), 0);
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(test::FolderSnapshot(outside.Path()), before);
    fs::remove(net_ / linked);
  }
  SetNetworkFolder("");
}

// A number is in use while its files exist or its post is listed (a post may have no
// file of its own).
TEST_F(PostWriterTest, NumbersInUseAreSkippedAndFiveBackupsStay) {
  net_.Write("bbs/004/bbs0001.txt", "left over");
  const std::string listed = test::RecordBytes(ListRecord::kSize)
                                 .Byte(1, kKindPost)
                                 .Word(ListRecord::kNumberAOffset, 3)
                                 .Word(ListRecord::kNumberBOffset, 3)
                                 .Bytes();
  net_.Write("bbs/004/" + std::string(kPostListName), listed);
  PostDraft draft = Draft();
  draft.attachments.clear();
  std::vector<int> numbers;
  for (int i = 0; i < 7; ++i) numbers.push_back(writer_.WriteNewPost(draft));
  EXPECT_EQ(numbers, (std::vector<int>{2, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(TempFolder::Read(Board(kPostListName)).substr(0, ListRecord::kSize), listed);
  EXPECT_EQ(TempFolder::Read(Board("bbs0001.txt")), "left over");
  // The five newest stay, whatever numbers were skipped.
  for (int n = 2; n <= 9; ++n) {
    EXPECT_EQ(fs::exists(Board(PostWriter::BackupName(n))), n > 4) << n;
  }
}

// Across the counter's wrap sav0001 is newer than sav9999; the backups that a killed or
// skipped poster left behind go too.
TEST_F(PostWriterTest, BackupsBeyondTheNewestFiveGoAlsoAcrossTheWrap) {
  net_.Write("bbs/004/" + std::string(kPostCounterName), Le16({9997}));
  for (int n : {9000, 9990, 9991, 9993, 9994, 9995, 9996, 9997}) {
    net_.Write("bbs/004/" + PostWriter::BackupName(n), "old");
  }
  // Copies that killed posters left before their rename: the one ten minutes old goes.
  const std::string leftCopy = net_.Write("bbs/004/sav9995.qor.4242.0.tmp", "old");
  const std::string recentCopy = net_.Write("bbs/004/sav9997.qor.4243.0.tmp", "new");
  const timespec elevenMinutesAgo[2] = {{0, UTIME_OMIT}, {Clock::Now() - 11 * 60, 0}};
  utimensat(AT_FDCWD, leftCopy.c_str(), elevenMinutesAgo, 0);
  PostDraft draft = Draft();
  draft.attachments.clear();
  for (int i = 0; i < 3; ++i) ASSERT_NE(writer_.WriteNewPost(draft), 0);
  std::vector<std::string> backups;
  for (const std::string& name : test::ListFolder(Board())) {
    if (name.starts_with("sav")) backups.push_back(name);
  }
  std::sort(backups.begin(), backups.end());
  EXPECT_EQ(backups,
            (std::vector<std::string>{"sav0001.qor", "sav9996.qor", "sav9997.qor",
                                      "sav9997.qor.4243.0.tmp", "sav9998.qor", "sav9999.qor"}));
}

// Backups an earlier cycle left (the old writer never removed sav9995-9999 at the wrap)
// lie more than half a cycle behind a counter now past 5000: they go, not the new one.
TEST_F(PostWriterTest, BackupsOfAnEarlierCycleDoNotCountAsNewer) {
  net_.Write("bbs/004/" + std::string(kPostCounterName), Le16({6000}));
  for (int n = 9995; n <= 9999; ++n) net_.Write("bbs/004/" + PostWriter::BackupName(n), "old");
  PostDraft draft = Draft();
  draft.attachments.clear();
  ASSERT_EQ(writer_.WriteNewPost(draft), 6001);
  std::vector<std::string> backups;
  for (const std::string& name : test::ListFolder(Board())) {
    if (name.starts_with("sav")) backups.push_back(name);
  }
  std::sort(backups.begin(), backups.end());
  EXPECT_EQ(backups, (std::vector<std::string>{"sav6001.qor", "sav9996.qor", "sav9997.qor",
                                                "sav9998.qor", "sav9999.qor"}));
}

TEST_F(PostWriterTest, ACounterThatGivesNoNumberIsToldAndNothingIsWritten) {
  // A folder under the counter's name keeps it from being opened as a file. The number has to be
  // had before anything else is written, the attachments' filnum.qor included.
  fs::create_directory(Board(kPostCounterName));
  test::MessageCapture messages;
  EXPECT_EQ(writer_.WriteNewPost(Draft()), 0);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{kPostNumberFailedMessage});
  EXPECT_FALSE(fs::exists(Board(kPostListName)));
  EXPECT_FALSE(fs::exists(Board("filnum.qor")));
}

// An attachment that cannot be copied is told, and the body and the copy already written
// go with the list: nothing of the post stays behind its used number.
TEST_F(PostWriterTest, ANewPostWhoseAttachmentFailsLeavesNoFiles) {
  PostDraft draft = Draft();
  fs::remove(draft.attachments[1].sourcePath);
  test::MessageCapture messages;
  EXPECT_EQ(writer_.WriteNewPost(draft), 0);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{Board("fil0001.lst") + kPostWriteFailedSuffix +
                                                       "\n" + draft.attachments[1].sourcePath});
  EXPECT_EQ(test::ListFolder(Board()), (std::vector<std::string>{"bbsnum.qor", "filnum.qor"}));
}

TEST_F(PostWriterTest, AnUpdateKeepsOneAttachmentFromItsStoredCopyAndDropsTheOther) {
  ASSERT_EQ(writer_.WriteNewPost(Draft()), 1);
  AttachmentList stored;
  ASSERT_EQ(stored.LoadAttachmentList(Board("fil0001.lst")), 2);
  const std::string oldCopies[] = {stored.StoredCopyPath(0), stored.StoredCopyPath(1)};
  fs::remove(net_ / "home/a.txt");  // the kept one comes from the stored copy

  PostDraft update = Draft();
  update.title = "new";
  update.body = "";
  update.important = false;
  update.attachments = {KeptAttachments(stored, KeptSource::kEntrySource)[0]};
  update.attachmentsChanged = true;
  test::MessageCapture messages;
  ASSERT_TRUE(writer_.WriteUpdatedPost(update, 1));
  EXPECT_TRUE(messages.Shown().empty());

  ItemList posts;
  ASSERT_EQ(LoadPostList(posts, Board(kPostListName), "012"), 1);
  EXPECT_EQ(posts.GetAt(0).GetTitle(), "new");
  EXPECT_EQ(posts.GetAt(0).type, kPostTypeNormal);
  EXPECT_FALSE(fs::exists(Board("bbs0001.txt")));
  AttachmentList now;
  ASSERT_EQ(now.LoadAttachmentList(Board("fil0001.lst")), 1);
  EXPECT_EQ(TempFolder::Read(now.StoredCopyPath(0)), "first");
  for (const std::string& old : oldCopies) EXPECT_FALSE(fs::exists(old)) << old;
  EXPECT_FALSE(fs::exists(Board("fil0001.lst.old")));
}

// An attachment list that a reader on another PC holds all through the update cannot step
// aside: the update is told and the post keeps its list and every stored copy; once the
// list is free the update goes through.
TEST_F(PostWriterTest, AnUpdateWhoseAttachmentListIsHeldKeepsTheStoredAttachments) {
  ASSERT_EQ(writer_.WriteNewPost(Draft()), 1);
  const std::string list = TempFolder::Read(Board("fil0001.lst"));
  AttachmentList stored;
  ASSERT_EQ(stored.LoadAttachmentList(Board("fil0001.lst")), 2);
  PostDraft update = Draft();
  update.attachments = {KeptAttachments(stored, KeptSource::kEntrySource)[1]};
  update.attachmentsChanged = true;
  {
    bool held = false;
    auto holder = test::HoldFile(Board("fil0001.lst"), 0x20, &held);
    ASSERT_TRUE(held);
    test::MessageCapture messages;
    EXPECT_FALSE(writer_.WriteUpdatedPost(update, 1));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Board("fil0001.lst") + kPostWriteFailedSuffix});
  }
  EXPECT_EQ(TempFolder::Read(Board("fil0001.lst")), list);
  EXPECT_EQ(TempFolder::Read(stored.StoredCopyPath(0)), "first");
  EXPECT_EQ(TempFolder::Read(stored.StoredCopyPath(1)), "second");
  test::MessageCapture messages;
  ASSERT_TRUE(writer_.WriteUpdatedPost(update, 1));
  AttachmentList now;
  ASSERT_EQ(now.LoadAttachmentList(Board("fil0001.lst")), 1);
  EXPECT_EQ(TempFolder::Read(now.StoredCopyPath(0)), "second");
  EXPECT_FALSE(fs::exists(stored.StoredCopyPath(0)));
}

// An updated body that cannot be written (a full disk, a failing one) is told and the post
// keeps the body it had.
TEST_F(PostWriterTest, AnUpdatedBodyThatCannotBeWrittenKeepsTheOldBody) {
  ASSERT_EQ(writer_.WriteNewPost(Draft()), 1);
  const std::string body = TempFolder::Read(Board("bbs0001.txt"));
  for (test::FaultCall call : {test::FaultCall::kWrite, test::FaultCall::kFlush}) {
    PostDraft update = Draft();
    update.body = "changed, and longer than before";
    test::MessageCapture messages;
    {
      test::InjectedFault fault(Board("bbs0001.txt"), call, test::FaultError::kIo);
      EXPECT_FALSE(writer_.WriteUpdatedPost(update, 1));
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Board("bbs0001.txt") + kPostWriteFailedSuffix});
    EXPECT_EQ(TempFolder::Read(Board("bbs0001.txt")), body);
    for (const std::string& name : test::ListFolder(Board())) {
      EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
  }
}

TEST_F(PostWriterTest, UpdatesOfAnotherAuthorsOrAGonePostWriteNothing) {
  ASSERT_EQ(writer_.WriteNewPost(Draft()), 1);
  const std::string list = TempFolder::Read(Board(kPostListName));
  const std::string body = TempFolder::Read(Board("bbs0001.txt"));
  PostWriter other(Board(), 13, "other", "013");
  struct Case {
    PostWriter* writer;
    int number;
    const char* message;
  };
  // Post 1 belongs to author 12, so writer 13 is refused; number 2 was never written. The draft
  // changes body and attachments, so a check made too late would show in the files compared below.
  for (const Case& c : std::vector<Case>{{&other, 1, kNotOwnPostMessage},
                                         {&writer_, 2, kPostGoneMessage}}) {
    test::MessageCapture messages;
    PostDraft update = Draft();
    update.body = "changed";
    update.attachmentsChanged = true;
    EXPECT_FALSE(c.writer->WriteUpdatedPost(update, c.number));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(TempFolder::Read(Board(kPostListName)), list);
    EXPECT_EQ(TempFolder::Read(Board("bbs0001.txt")), body);
    EXPECT_FALSE(fs::exists(Board("bbs0002.txt")));
    EXPECT_FALSE(fs::exists(Board("fil0002.lst")));
  }
}

}  // namespace
}  // namespace qor
