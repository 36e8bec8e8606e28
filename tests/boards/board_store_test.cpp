/*
 * Plants board files byte by byte in a temporary folder, runs the loaders and writers on them, and
 * compares the resulting lists, messages or whole files. Loading turns records of 256 bytes into
 * an ItemList and takes a post's read state from a separate bitmap for each user. Writing goes the
 * other way: an append adds a record stamped with the clock's time, and a rewrite looks up a
 * loaded post again before changing it. Numbers are stored as little-endian 16-bit words and
 * titles with each byte raised by one, so expected bytes are spelled out in that form.
 */
#include "boards/bbs/board_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "boards/bbs/read_mark_bitmap.h"
#include "boards/bbs/reader_list.h"
#include "boards/whereabouts/received_tel_memo_list.h"
#include "platform/paths.h"
#include "boards/support/post_bytes.h"
#include "support/file_bytes.h"
#include "support/cp932_texts.h"
#include "support/message_capture.h"
#include "support/japan_clock.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::PostBytes;
using test::ShiftedBytes;
using test::TempFolder;

// "予定表" in CP932: two trail bytes 0x5C.
using test::kYoteihyoCp932;
// The written time of the clock's moment as nine stored fields.
constexpr std::initializer_list<int> kWrittenNow = {30, 15, 9, 1, 3, 125, 2, 90, 0};

// A board list entry: type, board number, title bytes as stored.
std::string BoardEntry(int type, int number, const std::string& storedTitle) {
  // The title goes in as given, so a caller whose board type stores shifted titles must shift it
  // first. Below, types 2 and 3 pass ShiftedBytes while type 0 passes "plain" as it is.
  return Bytes(256, {{2, std::string(1, static_cast<char>(type))},
                     {36, Le16({number})},
                     {76, storedTitle}});
}

// The root replaces the user folder's last part with bbs, so users side by side share one set of
// boards. Board 0 lives in the root itself; the others get a subfolder of three digits. The
// trailing slash matters, because callers append file names directly.
TEST(BoardStoreTest, BoardFoldersFollowTheBoardNumber) {
  EXPECT_EQ(BoardRoot("/net/001"), "/net/bbs/");
  EXPECT_EQ(BoardFolder("/net/bbs/", 0), "/net/bbs/");
  EXPECT_EQ(BoardFolder("/net/bbs/", 5), "/net/bbs/005/");
  EXPECT_EQ(BoardFolder("/net/bbs/", 123), "/net/bbs/123/");
  EXPECT_EQ(PostBodyName(7), "bbs0007.txt");
}

TEST(BoardStoreTest, BoardListStartsWithBoardZeroThenTheListedBoards) {
  struct Case {
    const char* name;
    const char* titleText;  // nullptr: no title.txt
    std::string boardZero;
  } const cases[] = {
      {"no title.txt", nullptr, "デフォルト"},
      {"title.txt", "\x91\x8D\x96\xB1", "総務"},  // taken whole, no line-end handling
      {"title.txt with line end", "abc\r\n", "abc\r\n"},
      {"empty title.txt", "", ""},
  };
  // A null titleText leaves the file out, while "" writes an empty one. The two differ: a missing
  // file gives the default name, an empty one an empty title.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder net;
    if (c.titleText) net.Write("bbs/title.txt", c.titleText);
    ItemList list;
    // No bbsttl.qor is written here, which is no error. The result counts the listed boards alone,
    // hence 0 with one entry in the list.
    EXPECT_EQ(LoadBoardList(list, net / "bbs/bbsttl.qor"), 0);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0).GetTitle(), c.boardZero);
    EXPECT_EQ(list.GetAt(0).numberA, 0);
  }

  TempFolder net;
  // A long title.txt keeps what the title holds, never half a character.
  std::string longName(25, 'x');
  // The text is 25 + 14 * 2 = 53 bytes long. Twelve characters fit (49 bytes), and a thirteenth
  // would end at 51. The odd run of x puts a cut at byte 50 in the middle of that character, which
  // must then go whole.
  for (int i = 0; i < 14; ++i) longName += "\x8C\x66";  // 掲
  net.Write("bbs/title.txt", longName);
  const std::string path = net.Write(
      "bbs/bbsttl.qor", BoardEntry(2, 5, ShiftedBytes("\x91\x8D\x96\xB1")) +
                            BoardEntry(0, 7, "plain") + BoardEntry(3, 2, ShiftedBytes("imp")));
  ItemList list;
  ASSERT_EQ(LoadBoardList(list, path), 3);
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list.GetAt(0).GetTitle(), std::string(25, 'x') + "掲掲掲掲掲掲掲掲掲掲掲掲");
  EXPECT_EQ(list.GetAt(1).GetTitle(), "総務");
  EXPECT_EQ(list.GetAt(1).numberA, 5);
  // Offsets count from the start of the file, where board 0 has no record. List index 1 is
  // therefore at offset 0 and index 2 at 256.
  EXPECT_EQ(list.GetAt(1).recordOffset, 0);
  EXPECT_EQ(list.GetAt(2).GetTitle(), "plain");
  EXPECT_EQ(list.GetAt(2).recordOffset, 256);
  EXPECT_EQ(list.GetAt(3).GetTitle(), "imp");
  EXPECT_EQ(list.path, path);
  EXPECT_EQ(list.folder, net / "bbs");
  EXPECT_NE(list.lastWriteTime, 0);
}

TEST(BoardStoreTest, BoardListOfBadLengthKeepsBoardZeroAlone) {
  TempFolder net;
  // 300 bytes are one record and a remainder of 44, so the whole file is refused, including the
  // record that would fit.
  const std::string path = net.Write("bbs/bbsttl.qor", std::string(300, 'x'));
  test::MessageCapture messages;
  ItemList list;
  EXPECT_EQ(LoadBoardList(list, path), -1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{path + "\nファイルの形式が違います"});
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0).GetTitle(), "デフォルト");
}

TEST(BoardStoreTest, PostListCarriesTheLoadingUsersReadMarks) {
  TempFolder net;
  // Each byte covers five posts, which makes 2000 bytes enough for 10000. Post n is in byte (n -
  // 1) / 5, and the lowest bit stands for the first of the five: post 6 gives byte 1, bit 0.
  std::string marks(2000, '\0');
  marks[0] = 0x01;  // post 1
  marks[1] = 0x01;  // post 6
  net.Write("bbs/005/chk0012.chk", marks);
  // Byte 0 of the record holds a stored state. The loader must ignore it, since the list is shared
  // by all users and post 2 has no bit in this user's bitmap.
  std::string unreadButStoredAsRead = PostBytes(2, 3, kWrittenNow, "b");
  unreadButStoredAsRead[0] = 1;
  const std::string path = net.Write(
      "bbs/005/bbslst.qor", PostBytes(1, 3, kWrittenNow, kYoteihyoCp932, 3) + unreadButStoredAsRead +
                                PostBytes(6, 4, kWrittenNow, "c") + PostBytes(0, 4, kWrittenNow, "d") +
                                PostBytes(10001, 4, kWrittenNow, "e"));
  ItemList list;
  ASSERT_EQ(LoadPostList(list, path, "012"), 1);
  ASSERT_EQ(list.GetSize(), 5);
  // In file order these are posts 1, 2, 6, 0 and 10001; 9 means read.
  const int states[] = {9, 0, 9, 9, 9};  // numbers outside 1..10000 count as read
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.GetAt(i).state, states[i]) << i;
  EXPECT_EQ(list.GetAt(0).GetTitle(), "予定表");
  EXPECT_EQ(list.GetAt(0).type, 3);
  EXPECT_EQ(list.GetAt(2).recordOffset, 512);
  EXPECT_EQ(list.readerText, "012");
  EXPECT_EQ(list.folder, net / "bbs/005");

  // Another user has read nothing here.
  ASSERT_EQ(LoadPostList(list, path, "013"), 1);
  // Post 1 was read by user 012, but without a bitmap of his own user 013 sees it unread.
  EXPECT_EQ(list.GetAt(0).state, 0);
  EXPECT_FALSE(std::filesystem::exists(net / "bbs/005/chk0013.chk")) << "loading creates nothing";
}

TEST(BoardStoreTest, AReloadedListShowsTheNewBytesAndAChangedPostIsWrittenBackWhole) {
  TempFolder net;
  const std::string path = net.Write(
      "bbs/005/bbslst.qor", PostBytes(1, 3, kWrittenNow, "a") + PostBytes(2, 3, kWrittenNow, "b"));
  ItemList list;
  ASSERT_EQ(LoadPostList(list, path, "012"), 1);
  EXPECT_EQ(list.GetAt(0).GetTitle(), "a");  // the second post is not asked for before the reload

  // Post 2 changes its title at the same offset and post 3 is new, so a text left over from the
  // first load would show up as "b".
  const std::string renewed = PostBytes(1, 3, kWrittenNow, "a") + PostBytes(2, 3, kWrittenNow, "c") +
                              PostBytes(3, 4, kWrittenNow, kYoteihyoCp932);
  net.Write("bbs/005/bbslst.qor", renewed);
  ASSERT_EQ(LoadPostList(list, path, "012"), 1);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.GetAt(1).GetTitle(), "c");
  EXPECT_EQ(list.GetAt(2).GetTitle(), "予定表");
  EXPECT_EQ(list.GetAt(2).recordOffset, 512);

  // A reference, so the edit lands in the list's own record, which is then handed to the writer.
  ListRecord& post = list.GetAt(1);
  post.title = "予定表";
  ASSERT_TRUE(RewritePostRecord(post, path));
  std::string expected = renewed;
  // The second record starts at 256 and its title at 76 within it. Seven bytes are replaced: six
  // of title and the closing zero.
  expected.replace(256 + 76, 7, ShiftedBytes(kYoteihyoCp932) + std::string(1, '\0'));
  EXPECT_EQ(TempFolder::Read(path), expected);
}

TEST(BoardStoreTest, MissingAndBadPostLists) {
  TempFolder net;
  ItemList list;
  // The stale entry proves that loading a missing list empties the target and still returns 1.
  list.Add(ListRecord());
  EXPECT_EQ(LoadPostList(list, net / "bbs/bbslst.qor", "001"), 1);
  EXPECT_TRUE(list.IsEmpty());

  const std::string bad = net.Write("bbs/bbslst.qor", std::string(257, '\0'));
  test::MessageCapture messages;
  EXPECT_EQ(LoadPostList(list, bad, "001"), -1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{bad + "\nファイルの形式が違います"});
  EXPECT_TRUE(list.IsEmpty());
}

// A list planted at 1 GiB (sparse) is refused before it is read by each loader of the
// boards, with that list's format message; nothing of it is used.
TEST(BoardStoreTest, LoadersRefuseAGibibyteListUnread) {
  // 2^30 is a whole multiple of the 256-byte list records and the 32-byte reader entries, so a
  // check for a remainder alone would let these files through.
  constexpr long long kGibibyte = 1LL << 30;
  // The loaders differ in whether a line break stands between the path and the text, so each case
  // names its own form.
  const char* const kLineBreakMessage = "\nファイルの形式が違います";
  const char* const kInlineMessage = "ファイルの形式が違います";
  struct Case {
    const char* name;
    // True when the loader gave its own sign of refusal and left no entry from the file.
    std::function<bool(const std::string& path)> refused;
    const char* message;
  };
  const Case cases[] = {
      {"bbs/bbslst.qor",
       [](const std::string& path) {
         ItemList boards;
         return LoadBoardList(boards, path, RecordLengthRule::kMessageLineBreak) == -1 &&
                boards.GetSize() == 1;  // board 0 alone
       },
       kLineBreakMessage},
      {"bbs/005/bbslst.qor",
       [](const std::string& path) {
         ItemList posts;
         return LoadPostList(posts, path, "001") == -1 && posts.IsEmpty();
       },
       kLineBreakMessage},
      {"bbs/005/bbs0001.chk",
       [](const std::string& path) {
         ReaderList readers;
         return LoadReaderLog(readers, path) == -1 && readers.IsEmpty();
       },
       kInlineMessage},
      {"001/rcvlst.qor",
       [](const std::string& path) {
         ReceivedTelMemoList memos;
         // Load returns true even for a refused list, so the refusal shows only in the empty list
         // and the message.
         return memos.Load(FolderOf(path)) && memos.Memos().IsEmpty();
       },
       kInlineMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder net;
    const std::string path = test::PlantSparseFile(net / c.name, kGibibyte);
    test::MessageCapture messages;
    EXPECT_TRUE(c.refused(path));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{path + c.message});
  }
}

// An important post without expiry or written time; the tests change what they need.
ListRecord NewPost() {
  ListRecord post;
  post.kind = kKindPost;
  post.type = kPostTypeImportant;
  post.peerNumber = 12;
  post.peerName = "山田";
  post.numberA = post.numberB = 7;
  post.title = "予定表";
  post.state = 9;  // never stored
  return post;
}

TEST(BoardStoreTest, AppendedPostHasItsExactBytes) {
  test::JapanClock clock;
  TempFolder net;
  // Only the root is created. The first append has to make the 005 folder itself.
  std::filesystem::create_directory(net / "bbs");
  const std::string path = net / "bbs/005/bbslst.qor";  // the board folder is still missing
  ListRecord post = NewPost();
  post.expiry = {1998, 12, 31};
  ASSERT_TRUE(AppendPostRecord(post, path));
  ListRecord plain = NewPost();
  plain.type = kPostTypeNormal;
  plain.numberA = plain.numberB = 8;
  plain.title = "abc";
  ASSERT_TRUE(AppendPostRecord(plain, path));

  // Byte 0 stays zero although the post carries state 9. The author's name is stored unshifted,
  // unlike the title. The expiry fills the last three of six words as day, month from 0 and full
  // year, so 1998-12-31 becomes 31, 11, 1998.
  const std::string first = Bytes(256, {
                                           {1, "\x03\x03"},
                                           {12, Le16({12})},
                                           {14, "\x8E\x52\x93\x63"},  // 山田
                                           {36, Le16({7, 7})},
                                           {40, Le16(kWrittenNow)},
                                           {76, "\x98\x5D\x93\xE9\x96\x5D"},
                                           {170, Le16({0, 0, 0, 31, 11, 1998})},
                                       });
  // Without an expiry the words at 170 stay zero, and "abc" is stored as "bcd".
  const std::string second = Bytes(256, {
                                            {1, "\x03\x02"},
                                            {12, Le16({12})},
                                            {14, "\x8E\x52\x93\x63"},
                                            {36, Le16({8, 8})},
                                            {40, Le16(kWrittenNow)},
                                            {76, "bcd"},
                                        });
  EXPECT_EQ(TempFolder::Read(path), first + second);
}

// Holds a post whose place in the file changed after loading: it was read at offset 256 and now
// stands at 0. A rewrite that trusted the loaded offset would overwrite the other record.
class RewritePostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stored_ = PostBytes(7, 12, kWrittenNow, "a long old title");
    // Nine distinct words, so that a test can tell which of them a rewrite touches.
    stored_.replace(58, 18, Le16({1, 2, 3, 4, 5, 6, 7, 8, 1}));  // second time
    stored_.replace(152, 4, "keep");                            // reserved bytes stay
    path_ = net_.Write("bbs/bbslst.qor", other_ + stored_);
    ItemList list;
    ASSERT_EQ(LoadPostList(list, path_, "012"), 1);
    loaded_ = list.GetAt(1);
    // An earlier post was deleted since the list was loaded.
    net_.Write("bbs/bbslst.qor", stored_ + other_);
  }

  TempFolder net_;
  // Same author and written time as the stored post, so only the number tells the two apart.
  std::string other_ = PostBytes(3, 12, kWrittenNow, "other");
  std::string stored_;
  std::string path_;
  ListRecord loaded_;
};

TEST_F(RewritePostTest, RewritesOnlyTypeSecondTimeExpiryAndTitleOfTheMovedRecord) {
  ListRecord edit = loaded_;
  edit.type = kPostTypeImportant;
  edit.title = "予定表";
  edit.expiry = {2025, 4, 30};
  edit.secondTime = ListTime{2025, 4, 1, 9, 15, 30, 2, 90, 0};
  ASSERT_TRUE(RewritePostRecord(edit, path_));

  std::string expected = stored_;
  expected[2] = 3;
  // Of the nine words only the first six are written. The edit passes 2, 90, 0 for the rest, yet
  // the stored 7, 8, 1 remain.
  expected.replace(58, 12, Le16({30, 15, 9, 1, 3, 125}));  // the last three fields stay
  expected.replace(170, 12, Le16({0, 0, 0, 30, 3, 2025}));
  // The new title and its zero; the old bytes behind it stay.
  expected.replace(76, 7, std::string("\x98\x5D\x93\xE9\x96\x5D") + '\0');
  EXPECT_EQ(TempFolder::Read(path_), expected + other_);

  // Without a second time and an expiry both are cleared.
  edit.secondTime = ListTime();
  edit.expiry = {};
  ASSERT_TRUE(RewritePostRecord(edit, path_));
  // Clearing covers the same twelve bytes, so 7, 8, 1 survive this too.
  expected.replace(58, 12, std::string(12, '\0'));
  expected.replace(170, 12, std::string(12, '\0'));
  EXPECT_EQ(TempFolder::Read(path_), expected + other_);
}

// Number, author and written time must all match before anything is written. Each case breaks one
// of them, and the rewrite then returns false and leaves the file byte for byte as it was.
TEST_F(RewritePostTest, ARecordOfAnotherAuthorOrWrittenTimeIsNotThePost) {
  struct Case {
    const char* name;
    std::string list;
  } const cases[] = {
      {"post no longer listed", other_},
      {"same number, other author", PostBytes(7, 13, kWrittenNow, "x")},
      {"same number, written later", PostBytes(7, 12, {0, 0, 10, 2, 3, 125, 3, 91, 0}, "x")},
  };
  ListRecord edit = loaded_;
  edit.title = "new";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.Write("bbs/bbslst.qor", c.list);
    EXPECT_FALSE(RewritePostRecord(edit, path_));
    EXPECT_EQ(TempFolder::Read(path_), c.list);
  }
  // A list that does not exist fails in the same way.
  EXPECT_FALSE(RewritePostRecord(edit, net_ / "bbs/001/bbslst.qor"));
}

}  // namespace
}  // namespace qor
