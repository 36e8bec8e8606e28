#include <gtest/gtest.h>

#include <filesystem>

#include "support/message_capture.h"
#include "organizer/memo/memo_list.h"
#include "organizer/memo/memo_text_files.h"
#include "organizer/support/memo_test_files.h"
#include "organizer/support/repeat_text.h"
#include "platform/cp932_codec.h"
#include "support/child_process.h"
#include "support/japan_clock.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::Le32;
using test::MemoBytes;
using test::Repeat;
using test::ShiftedBytes;
using test::TempFolder;

// Passed as the last argument of WriteFirstText and AppendRevision. True puts a length field
// before each text and adds an index entry in the .lvl file; false writes the bare text and no
// index.
constexpr bool kOwn = true;
constexpr bool kConnected = false;
constexpr char kFormatMessage[] = "ファイルの形式が違います";

// 手帳, メモ CR LF 本文, 買い物, 第二版, 第三版 in CP932.
constexpr char kTitle[] = "\x8E\xE8\x92\xA0";
// Ten bytes: four for the first line, two for CR LF, four for the second. That is the length the
// tests expect in front of it.
constexpr char kFirstText[] = "\x83\x81\x83\x82\r\n\x96\x7B\x95\xB6";
// Three characters of two bytes each, hence the length 6 in the index.
constexpr char kSecond[] = "\x91\xE6\x93\xF1\x94\xC5";
constexpr char kThird[] = "\x91\xE6\x8E\x4F\x94\xC5";

// The numbering asks this callback whether a number is taken. It holds the folder by reference, so
// the folder must outlive it.
MemoNumberInUse FilesIn(const TempFolder& folder) {
  return [&folder](int16_t number) { return MemoFilesPresent(folder.Path(), number); };
}

// A memo list loaded from the folder, the files of a first memo registered in it.
struct FirstMemo {
  // The order is fixed: the list has to be loaded before a number can be drawn, and the number
  // names the text file. A folder without a list file loads as an empty list and still gives 1.
  // EXPECT is used because ASSERT cannot return from a constructor.
  explicit FirstMemo(const TempFolder& folder, bool own) {
    EXPECT_EQ(LoadMemoList(list, folder / kMemoListName), 1);
    number = NewMemoRecord(list, "手帳", FilesIn(folder));
    EXPECT_TRUE(WriteFirstText(folder.Path(), number, "メモ\n本文", own));
  }
  MemoList list;
  int16_t number = 0;
};

TEST(MemoFilesTest, FirstMemoConnectedHasItsExactBytes) {
  test::JapanClock clock;
  TempFolder folder;
  FirstMemo memo(folder, kConnected);
  ASSERT_EQ(memo.number, 1);
  EXPECT_EQ(TempFolder::Read(folder / "memonum.qor"), Le16({1}));
  EXPECT_EQ(TempFolder::Read(folder / "memolst.qor"), MemoBytes(1, kTitle, 1));
  EXPECT_EQ(TempFolder::Read(folder / "mem0001.txt"), ShiftedBytes(kFirstText));
  EXPECT_FALSE(std::filesystem::exists(folder / "mem0001.lvl"));
  ASSERT_EQ(memo.list.GetSize(), 1);
  EXPECT_EQ(memo.list.GetAt(0).recordOffset, 0);
  EXPECT_EQ(ReadRevision(folder.Path(), memo.list.GetAt(0), kLatestLevel), "メモ\n本文");
}

TEST(MemoFilesTest, ThreeRevisionsOnItsOwnReadBackByLevelInExactBytes) {
  test::JapanClock clock;
  TempFolder folder;
  FirstMemo memo(folder, kOwn);
  EXPECT_EQ(TempFolder::Read(folder / "mem0001.txt"), Le32(10) + ShiftedBytes(kFirstText));
  // One entry is an offset and a length. The text starts at 4, behind its own length field, and is
  // 10 bytes long.
  EXPECT_EQ(TempFolder::Read(folder / "mem0001.lvl"), Le32(4) + Le32(10));

  Clock::SetForTest(test::kTestMoment + 60);
  ASSERT_TRUE(AppendRevision(memo.list, 0, "第二版", kOwn));
  Clock::SetForTest(test::kTestMoment + 3600);
  ASSERT_TRUE(AppendRevision(memo.list, 0, "第三版", kOwn));

  EXPECT_EQ(TempFolder::Read(folder / "mem0001.txt"), Le32(10) + ShiftedBytes(kFirstText) +
                                                          Le32(6) + ShiftedBytes(kSecond) +
                                                          Le32(6) + ShiftedBytes(kThird));
  // Each offset skips the text before it and the next length field: 4 + 10 + 4 = 18, then 18 + 6 +
  // 4 = 28.
  EXPECT_EQ(TempFolder::Read(folder / "mem0001.lvl"),
            Le32(4) + Le32(10) + Le32(18) + Le32(6) + Le32(28) + Le32(6));
  std::string record = MemoBytes(1, kTitle, 3);
  // Six 16-bit values: second, minute, hour, day, month counted from 0, year counted from 1900.
  // 30, 15, 10, 1, 3, 125 is 2025/04/01 10:15:30, one hour after the test moment.
  record.replace(58, 12, Le16({30, 15, 10, 1, 3, 125}));  // the last update
  EXPECT_EQ(TempFolder::Read(folder / "memolst.qor"), record);

  const MemoRecord& stored = memo.list.GetAt(0);
  EXPECT_EQ(stored.revisionCount, 3);
  EXPECT_EQ(stored.GetUpdateText(), "2025/04/01 10:15");
  // The latest level picks the last entry, and a level past the third reads as empty instead of
  // falling back to it.
  const std::pair<int, std::string> levels[] = {
      {1, "メモ\n本文"}, {2, "第二版"}, {3, "第三版"}, {kLatestLevel, "第三版"}, {4, ""}};
  for (const auto& [level, text] : levels) {
    EXPECT_EQ(ReadRevision(folder.Path(), stored, level), text) << "level " << level;
  }

  // A second list proves that the count and title come from the file; the registration time has
  // stayed at 09:15 through both updates.
  MemoList loaded;
  ASSERT_EQ(LoadMemoList(loaded, folder / kMemoListName), 1);
  ASSERT_EQ(loaded.GetSize(), 1);
  EXPECT_EQ(loaded.GetAt(0).revisionCount, 3);
  EXPECT_EQ(loaded.GetAt(0).title, "手帳");
  EXPECT_EQ(loaded.GetAt(0).GetRegistrationText(), "2025/04/01 09:15");
}

TEST(MemoFilesTest, ConnectedUpdateReplacesTheTextAndKeepsOneRevision) {
  test::JapanClock clock;
  TempFolder folder;
  FirstMemo memo(folder, kConnected);
  Clock::SetForTest(test::kTestMoment + 60);
  ASSERT_TRUE(AppendRevision(memo.list, 0, "第二版", kConnected));
  ASSERT_TRUE(AppendRevision(memo.list, 0, "第三版", kConnected));
  EXPECT_EQ(TempFolder::Read(folder / "mem0001.txt"), ShiftedBytes(kThird));
  std::string record = MemoBytes(1, kTitle, 1);
  record.replace(58, 12, Le16({30, 16, 9, 1, 3, 125}));
  EXPECT_EQ(TempFolder::Read(folder / "memolst.qor"), record);
  // Without an index the level is not looked at, so each of them gives the one text there is.
  for (int level : {kLatestLevel, 1, 2}) {
    EXPECT_EQ(ReadRevision(folder.Path(), memo.list.GetAt(0), level), "第三版");
  }
}

TEST(MemoFilesTest, IndexEntriesOutsideTheTextReadAsEmptyAndAMissingIndexAsTheWholeFile) {
  TempFolder folder;
  // Seven bytes: the length field at 0 to 3 and the text at 4 to 6. Offset 4 with length 3 ends
  // exactly at the end of the file, while length 4 would need an eighth byte.
  const std::string text = Le32(3) + ShiftedBytes("abc");
  folder.Write("mem0007.txt", text);
  MemoRecord record;
  // The number alone leads to mem0007.txt and mem0007.lvl; no list is involved.
  record.number = 7;
  struct IndexCase {
    const char* name;
    std::string index;
    int level;
    std::string read;
  };
  const IndexCase cases[] = {
      {"whole entry", Le32(4) + Le32(3), 1, "abc"},
      {"offset past the end", Le32(8) + Le32(3), 1, ""},
      {"length past the end", Le32(4) + Le32(4), kLatestLevel, ""},
      {"negative length", Le32(4) + Le32(-1), 1, ""},
      {"negative offset", Le32(-4) + Le32(3), 1, ""},
      {"level beyond the entries", Le32(4) + Le32(3), 2, ""},
      {"entry cut short", Le32(4), kLatestLevel, ""},
      // The whole file, up to its first zero: the length field's first byte.
      {"offset 0 means the whole file", Le32(0) + Le32(1), 1, "\x02"},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("mem0007.lvl", c.index);
    EXPECT_EQ(ReadRevision(folder.Path(), record, c.level), c.read);
  }
  // With the index gone, level 3 still reads the whole file, and CR LF comes back as a single line
  // feed.
  std::filesystem::remove(folder / "mem0007.lvl");
  folder.Write("mem0007.txt", ShiftedBytes("whole\r\ntext"));
  EXPECT_EQ(ReadRevision(folder.Path(), record, 3), "whole\ntext");
  std::filesystem::remove(folder / "mem0007.txt");
  EXPECT_EQ(ReadRevision(folder.Path(), record, kLatestLevel), "");
}

TEST(MemoFilesTest, ListOfBadLengthShowsTheTextAloneAndIsNeitherUsedNorAppendedTo) {
  TempFolder folder;
  // One record of 256 bytes and 44 bytes over, so the length is no multiple of the record size.
  const std::string bad(300, '\x05');
  const std::string path = folder.Write("memolst.qor", bad);
  test::MessageCapture messages;
  MemoList list;
  // A record left from before, to show that a failed load empties the list too.
  list.Add(MemoRecord());
  EXPECT_EQ(LoadMemoList(list, path), -1);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.folder, folder.Path());
  // The refusal gives 0, the value that is no memo number, and leaves the file's bytes alone.
  EXPECT_EQ(NewMemoRecord(list, "x", FilesIn(folder)), 0);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(TempFolder::Read(path), bad);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{kFormatMessage, kFormatMessage}));
}

TEST(MemoFilesTest, TitlesAreCutAt50BytesOnACharacterBoundary) {
  test::JapanClock clock;
  // 26 characters of two bytes are 52 bytes, so 25 fit. With an "a" in front, the 25th would take
  // bytes 50 and 51; it is dropped whole and 49 bytes remain.
  const std::pair<std::string, std::string> titles[] = {
      {Repeat("あ", 26), Repeat("\x82\xA0", 25)},
      {"a" + Repeat("あ", 25), "a" + Repeat("\x82\xA0", 24)},
      {std::string(50, 'x'), std::string(50, 'x')},
      {std::string(51, 'x'), std::string(50, 'x')},
  };
  for (const auto& [title, stored] : titles) {
    SCOPED_TRACE(title);
    TempFolder folder;
    MemoList list;
    LoadMemoList(list, folder / kMemoListName);
    ASSERT_EQ(NewMemoRecord(list, title, FilesIn(folder)), 1);
    EXPECT_EQ(TempFolder::Read(folder / "memolst.qor"), MemoBytes(1, stored, 1));
    // The list in memory holds the cut title as well, so it agrees with what a later load reads.
    EXPECT_EQ(list.GetAt(0).title, Cp932Codec::Decode(stored));
  }
}

TEST(MemoFilesTest, RewriteFindsTheMemoByItsNumbersAndKeepsEveryOtherByte) {
  test::JapanClock clock;
  TempFolder folder;
  std::string memo = MemoBytes(5, "old", 2);
  memo.replace(200, 3, "xyz");  // bytes a memo does not use
  std::string otherParty = MemoBytes(5, "peer", 1);
  // Same memo number but another value at byte 12: a search by number alone would stop at this
  // first record and overwrite it.
  otherParty.replace(12, 2, Le16({3}));  // number 5 of another party
  const std::string other = MemoBytes(4, "other", 1);
  const std::string path = folder.Write("memolst.qor", otherParty + other + memo);

  // Filled by hand instead of loaded, so that the record can carry an offset that no longer fits
  // the file.
  MemoList list;
  list.path = path;
  list.folder = folder.Path();
  MemoRecord& record = list.Add(MemoRecord());
  record.number = 5;
  record.recordOffset = 0;  // where it stood before the list changed
  record.revisionCount = 7;
  record.updated = ListTime{2025, 4, 2, 8, 0, 0};
  record.title = "new";
  ASSERT_TRUE(RewriteMemoRecord(list, 0));
  // The memo is the third record, 2 * 256 = 512, and the offset in memory is corrected to it.
  EXPECT_EQ(record.recordOffset, 512);
  std::string expected = memo;
  expected.replace(58, 12, Le16({0, 0, 8, 2, 3, 125}));
  // The title starts at byte 76. Its letters are shifted, but the zero that ends it is stored as
  // it is.
  expected.replace(76, 4, ShiftedBytes("new") + std::string(1, '\0'));
  // The revision count is the 16-bit value at byte 150.
  expected.replace(150, 2, Le16({7}));
  EXPECT_EQ(TempFolder::Read(path), otherParty + other + expected);

  // No record carries number 6, so the rewrite fails and does not append one.
  record.number = 6;  // deleted meanwhile
  EXPECT_FALSE(RewriteMemoRecord(list, 0));
  EXPECT_EQ(TempFolder::Read(path), otherParty + other + expected);
}

TEST(MemoFilesTest, DeletionReplacesTheListThroughItsOwnCopyThenDeletesTheFiles) {
  test::JapanClock clock;
  TempFolder folder;
  MemoList list;
  LoadMemoList(list, folder / kMemoListName);
  for (const char* title : {"one", "two", "three"}) {
    const int16_t number = NewMemoRecord(list, title, FilesIn(folder));
    ASSERT_TRUE(WriteFirstText(folder.Path(), number, title, kOwn));
  }
  // Another list's copy in the folder, and a copy left by a deletion that died.
  const std::string otherCopy = folder.Write("SaveFile.Sav", "someone else's");
  folder.Write("memolst.sav", "stale");

  ASSERT_TRUE(DeleteMemo(list, 1));
  // The third record moves up into the gap but keeps number 3, since its files are named after it.
  EXPECT_EQ(TempFolder::Read(folder / "memolst.qor"),
            MemoBytes(1, "one", 1) + MemoBytes(3, "three", 1));
  for (const char* gone : {"mem0002.txt", "mem0002.lvl", "memolst.sav"}) {
    EXPECT_FALSE(std::filesystem::exists(folder / gone)) << gone;
  }
  for (const char* kept : {"mem0001.txt", "mem0001.lvl", "mem0003.txt", "mem0003.lvl"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
  }
  EXPECT_EQ(TempFolder::Read(otherCopy), "someone else's");
  EXPECT_EQ(list.GetSize(), 3) << "the caller loads the list again";

  // Already gone: nothing changes.
  EXPECT_FALSE(DeleteMemo(list, 1));
  // Held by another program for all retries: the list and the files stay.
  bool held = false;
  auto holder = test::HoldFile(folder / "memolst.qor", 0x12, &held);
  ASSERT_TRUE(held);
  EXPECT_FALSE(DeleteMemo(list, 0));
  // The holder ends once its input closes; waiting for it lets the list be read afterwards.
  holder->CloseStdin();
  EXPECT_EQ(holder->Wait(), 0);
  EXPECT_EQ(TempFolder::Read(folder / "memolst.qor"),
            MemoBytes(1, "one", 1) + MemoBytes(3, "three", 1));
  EXPECT_TRUE(std::filesystem::exists(folder / "mem0001.txt"));
}

TEST(MemoFilesTest, CounterSkipsNumbersWhoseFilesArePresentAndWrapsAfter9999) {
  struct CounterCase {
    const char* name;
    int stored;
    std::vector<const char*> present;
    std::vector<int> listed;  // memos without files
    int16_t next;
  };
  const CounterCase cases[] = {
      {"next", 1, {}, {}, 2},
      {"text and index of later numbers present", 1, {"mem0002.txt", "mem0003.lvl"}, {}, 4},
      {"later numbers listed", 1, {"mem0003.txt"}, {2, 4}, 5},
      {"wraps", 9999, {}, {}, 1},
      {"wraps past a number in use", 9998, {"mem9999.txt", "mem0001.txt"}, {}, 2},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string counter = folder.Write("memonum.qor", Le16({c.stored}));
    for (const char* name : c.present) folder.Write(name, "");
    std::string listed;
    for (int number : c.listed) listed += MemoBytes(number, "x", 1);
    if (!listed.empty()) folder.Write(kMemoListName, listed);
    MemoList list;
    LoadMemoList(list, folder / kMemoListName);
    EXPECT_EQ(NextMemoNumber(list, FilesIn(folder)), c.next);
    EXPECT_EQ(TempFolder::Read(counter), Le16({c.next}));
  }

  // A counter that cannot be had registers nothing.
  TempFolder folder;
  std::filesystem::create_directory(folder / "memonum.qor");
  MemoList list;
  LoadMemoList(list, folder / kMemoListName);
  EXPECT_EQ(NewMemoRecord(list, "x", FilesIn(folder)), 0);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(folder / "memolst.qor"));
}

TEST(MemoFilesTest, FirstTextIsNeverWrittenOverFilesThatExist) {
  TempFolder folder;
  folder.Write("mem0004.txt", "kept");
  EXPECT_FALSE(WriteFirstText(folder.Path(), 4, "new", kConnected));
  EXPECT_EQ(TempFolder::Read(folder / "mem0004.txt"), "kept");
  // The index alone blocks the number, though the text file's name is still free.
  folder.Write("mem0005.lvl", "kept");
  EXPECT_FALSE(WriteFirstText(folder.Path(), 5, "new", kOwn));
  EXPECT_FALSE(std::filesystem::exists(folder / "mem0005.txt")) << "nothing half written";
}

}  // namespace
}  // namespace qor
