/*
 * Checks the two traces that reading leaves in a board folder: a bitmap per reader, with one bit
 * for each post, and a log per post, with one 32-byte entry for each reader. MarkPostRead writes
 * both and has two forms: the one given a state also sets it on the record, the one without is for
 * the author at posting and leaves the record alone. IsPostRead answers from the bitmap, while
 * AuthorMayUpdatePost and LoadReaderLog work from the log.
 */
#include "boards/bbs/read_mark_bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "boards/bbs/board_store.h"
#include "boards/bbs/reader_list.h"
#include "support/message_capture.h"
#include "support/child_process.h"
#include "support/japan_clock.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::TempFolder;

// 1998-03-05 14:07:09 in Japan.
constexpr std::time_t kReadMoment = 889074429;

ListRecord Post(int number) {
  ListRecord post;
  post.kind = kKindPost;
  post.numberA = post.numberB = static_cast<int16_t>(number);
  return post;
}

// The reader entry of user 12 at kReadMoment.
std::string ReaderEntry(int user) {
  // The year is stored as 98, years since 1900, and the month from 0, so March is 2; day, hour,
  // minute and second follow as single bytes.
  return Bytes(32, {{0, Le16({user, 98})}, {4, "\x02\x05\x0E\x07\x09"}});
}

TEST(ReadMarksTest, FirstMarkingCreatesTheBitmapWithOneBitAndTheReaderLog) {
  // A byte carries five posts in its low five bits: post n has byte (n - 1) / 5 and bit (n - 1) %
  // 5. Post 6 is byte 1, bit 0; post 9999 gives 9998 / 5 = 1999 with rest 3, hence 0x08.
  struct Case {
    int post;
    size_t byte;
    char bit;
  } const cases[] = {{1, 0, 0x01}, {5, 0, 0x10}, {6, 1, 0x01}, {9999, 1999, 0x08}, {10000, 1999, 0x10}};
  test::JapanClock clock(kReadMoment);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.post);
    TempFolder board;
    ListRecord post = Post(c.post);
    ASSERT_TRUE(MarkPostRead(post, kPostStateRead, board.Path() + "/", "012"));
    EXPECT_EQ(post.state, kPostStateRead);
    // The first marking writes the bitmap at its full 2000 bytes, not just up to the byte it
    // needs.
    std::string expected(2000, '\0');
    expected[c.byte] = c.bit;
    EXPECT_EQ(TempFolder::Read(board / "chk0012.chk"), expected);
    EXPECT_EQ(TempFolder::Read(board / ReaderLogName(c.post)), ReaderEntry(12));

    ReadMarkBitmap bitmap;
    ASSERT_TRUE(bitmap.Load(board / "chk0012.chk"));
    for (int n : {c.post - 1, c.post, c.post + 1}) {
      // The neighbours of posts 1 and 10000 lie outside the bitmap and would count as read.
      if (n >= 1 && n <= 10000) {
        EXPECT_EQ(IsPostRead(bitmap, n), n == c.post) << n;
      }
    }
  }
}

TEST(ReadMarksTest, PostsOutsideTheBitmapCountAsReadAndWriteNothing) {
  TempFolder board;
  std::string marks(2000, '\0');
  // The bit of post 18 is set beforehand, so that clearing or overwriting the bitmap would show.
  marks[3] = 0x04;
  board.Write("chk0012.chk", marks);
  ReadMarkBitmap bitmap;
  ASSERT_TRUE(bitmap.Load(board / "chk0012.chk"));
  // 2000 bytes of five posts end at 10000. The last two values are the limits of the 16-bit number
  // field.
  for (int n : {0, -1, 10001, 32767, -32768}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(IsPostRead(bitmap, n));
    ListRecord post = Post(n);
    EXPECT_TRUE(MarkPostRead(post, kPostStateRead, board.Path() + "/", "012"));
    EXPECT_EQ(post.state, kPostStateRead);
    EXPECT_TRUE(MarkPostRead(post, board.Path() + "/", "013"));
    bitmap.Set(n);
  }
  EXPECT_EQ(bitmap.Bytes(), marks);
  EXPECT_EQ(TempFolder::Read(board / "chk0012.chk"), marks);
  EXPECT_FALSE(std::filesystem::exists(board / "chk0013.chk"));
  // The bitmap written above is the only file in the folder, so no reader log was made either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(board.Path()), {}), 1);
}

TEST(ReadMarksTest, MarkingAMarkedPostWritesNothingAndOthersAddToTheLog) {
  test::JapanClock clock(kReadMoment);
  TempFolder board;
  const std::string folder = board.Path() + "/";
  ListRecord post = Post(17);
  ASSERT_TRUE(MarkPostRead(post, folder, "012"));  // the author at posting
  EXPECT_EQ(post.state, 0) << "the post entry's form leaves the record alone";
  const std::string marks = TempFolder::Read(board / "chk0012.chk");
  // The author's own entry alone does not forbid an update. Below, a second reader's entry does,
  // and so does a missing log.
  EXPECT_TRUE(AuthorMayUpdatePost(board / "bbs0017.chk"));

  // The bit is already set, so the call succeeds and sets the state without adding a second entry
  // for user 12.
  ASSERT_TRUE(MarkPostRead(post, kPostStateRead, folder, "012"));
  EXPECT_EQ(TempFolder::Read(board / "chk0012.chk"), marks);
  EXPECT_EQ(TempFolder::Read(board / "bbs0017.chk"), ReaderEntry(12));

  ASSERT_TRUE(MarkPostRead(post, kPostStateRead, folder, "004"));
  EXPECT_EQ(TempFolder::Read(board / "bbs0017.chk"), ReaderEntry(12) + ReaderEntry(4));
  EXPECT_FALSE(AuthorMayUpdatePost(board / "bbs0017.chk"));
  EXPECT_FALSE(AuthorMayUpdatePost(board / "bbs0018.chk"));

  ReaderList readers;
  ASSERT_EQ(LoadReaderLog(readers, board / "bbs0017.chk"), 1);
  ASSERT_EQ(readers.GetSize(), 2);
  EXPECT_EQ(readers.GetAt(0).userNumber, 12);
  EXPECT_EQ(readers.GetAt(1).userNumber, 4);
  EXPECT_EQ(readers.GetAt(1).GetReadTimeText(), "1998/03/05 14:07:09");
  EXPECT_EQ(readers.path, board / "bbs0017.chk");
}

TEST(ReadMarksTest, ReaderRecordBytesAndTimes) {
  const std::string entry = ReaderEntry(12);
  const ReaderRecord record(entry);
  EXPECT_EQ(record.userNumber, 12);
  EXPECT_EQ(record.year, 1998);
  EXPECT_EQ(record.month, 3);
  EXPECT_EQ(record.GetReadTimeText(), "1998/03/05 14:07:09");
  // Pack has to undo what reading did, turning 1998 back into 98 and month 3 into 2, or rewritten
  // entries would differ from the stored ones.
  EXPECT_EQ(record.Pack(), entry);
  // A year stored in full is kept.
  const ReaderRecord full(Bytes(32, {{0, Le16({1, 2025})}, {4, "\x0B\x1F\x17\x3B\x3B"}}));
  EXPECT_EQ(full.GetReadTimeText(), "2025/12/31 23:59:59");
}

TEST(ReadMarksTest, ReaderLogsOfBadLengthOrMissing) {
  TempFolder board;
  ReaderList readers;
  // A missing log is a post nobody has read: success with an empty list.
  EXPECT_EQ(LoadReaderLog(readers, board / "bbs0001.chk"), 1);
  EXPECT_TRUE(readers.IsEmpty());
  // 32 + 8 bytes are no whole number of entries. The complete first entry is not shown either.
  const std::string bad = board.Write("bbs0002.chk", ReaderEntry(1) + "12345678");
  test::MessageCapture messages;
  EXPECT_EQ(LoadReaderLog(readers, bad), -1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{bad + "ファイルの形式が違います"});
  EXPECT_TRUE(readers.IsEmpty());
}

TEST(ReadMarksTest, AShortBitmapReadsAsItsBytesFollowedByZeros) {
  TempFolder board;
  // One byte marks post 2. Post 6 falls into byte 1, past the end of the file, so the marking also
  // has to extend it to 2000 bytes without losing the first bit.
  board.Write("chk0001.chk", std::string("\x02", 1));
  ListRecord post = Post(6);
  ASSERT_TRUE(MarkPostRead(post, kPostStateRead, board.Path() + "/", "001"));
  std::string expected(2000, '\0');
  expected[0] = 0x02;
  expected[1] = 0x01;
  EXPECT_EQ(TempFolder::Read(board / "chk0001.chk"), expected);
}

TEST(ReadMarksTest, ALogThatCannotBeWrittenLeavesTheViewersPostUnread) {
  TempFolder board;
  std::filesystem::create_directory(board / "bbs0003.chk");  // no file can be made there
  ListRecord post = Post(3);
  // In this form a failed log entry must leave the bit clear; otherwise the post would count as
  // read while its log lacks the reader.
  EXPECT_FALSE(MarkPostRead(post, kPostStateRead, board.Path() + "/", "001"));
  EXPECT_EQ(post.state, 0);
  ReadMarkBitmap bitmap;
  // The result is not checked, since the failed marking may have left no bitmap to load.
  bitmap.Load(board / "chk0001.chk");
  EXPECT_FALSE(IsPostRead(bitmap, 3));

  // The post entry sets the author's bit all the same.
  EXPECT_TRUE(MarkPostRead(post, board.Path() + "/", "001"));
  ASSERT_TRUE(bitmap.Load(board / "chk0001.chk"));
  EXPECT_TRUE(IsPostRead(bitmap, 3));
}

TEST(ReadMarksTest, ABitmapHeldForAllRetriesIsNeitherMarkedNorTruncated) {
  TempFolder board;
  std::string marks(2000, '\0');
  marks[0] = 0x01;
  const std::string path = board.Write("chk0001.chk", marks);
  bool held = false;
  // Another process holds the file, so the marking meets a foreign hold and has to give up after
  // its retries. It must not empty the file before it has access to it.
  auto holder = test::HoldFile(path, 0x12, &held);
  ASSERT_TRUE(held);
  ListRecord post = Post(2);
  EXPECT_FALSE(MarkPostRead(post, kPostStateRead, board.Path() + "/", "001"));
  // Closing its input ends the holder; the bytes are compared only after it has exited.
  holder->CloseStdin();
  EXPECT_EQ(holder->Wait(), 0);
  EXPECT_EQ(TempFolder::Read(path), marks);
  // A marking that cannot reach the bitmap leaves no log entry either, so the two files agree.
  EXPECT_FALSE(std::filesystem::exists(board / "bbs0002.chk"));
}

}  // namespace
}  // namespace qor
