#include "organizer/schedule/schedule_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "organizer/memo/memo_list.h"
#include "organizer/schedule/schedule_map.h"
#include "support/cp932_texts.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/support/schedule_test_files.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/injected_fault.h"
#include "support/message_capture.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::Le32;
using test::ScheduleBytes;
using test::TempFolder;

// "予定表": CP932 97 5C 92 E8 95 5C, two trail bytes 0x5C.
constexpr char kTitleUtf8[] = "予定表";
using test::kYoteihyoCp932;

ScheduleRecord MeetingRecord() {
  ScheduleRecord record;
  record.kind = ScheduleRecord::kKindCommon;
  record.alarm = ScheduleRecord::kAlarmOn;
  record.leadTime = 30;
  record.writerNumber = 12;
  record.writerName = "山田";
  record.number = 40001;  // beyond the 16-bit range
  record.SetStart(2025, 4, 7, 10, 0);
  record.SetEnd(2025, 4, 7, 11, 30);
  record.title = kTitleUtf8;
  return record;
}

TEST(ScheduleStoreTest, AppendedRecordAndDetailTextHaveTheirExactBytes) {
  test::JapanClock clock;
  TempFolder user;
  const std::string folder = ScheduleFolder(user.Path());
  std::filesystem::create_directory(folder);
  const std::string list = folder + "/" + kScheduleListName;
  ASSERT_EQ(AppendScheduleRecord(MeetingRecord(), list), 1);

  const std::string expected = Bytes(
      512, {
               {1, "\x02\x01\x02"},                               // common, alarm on, 2
               {4, Le16({30, 12})},                               // lead time, writer
               {8, "\x8E\x52\x93\x63"},                           // 山田
               {32, Le32(40001)},
               {40, Le16({30, 15, 9, 1, 3, 125, 2, 90, 0})},      // created: the clock
               {76, Le16({0, 0, 10, 7, 3, 2025})},                // start
               {94, Le16({0, 30, 11, 7, 3, 2025})},               // end
               {112, "\x98\x5D\x93\xE9\x96\x5D"},                 // 予定表 shifted
           });
  EXPECT_EQ(TempFolder::Read(list), expected);

  ASSERT_TRUE(WriteScheduleText(folder, 40001, "予定\r\n詳細"));
  EXPECT_EQ(TempFolder::Read(folder + "/s0040001.txt"),
            std::string("\x98\x5D\x93\xE9\x0E\x0B\x90\xDB\x8E\xD8"));
  // A second save replaces the text whole.
  ASSERT_TRUE(WriteScheduleText(folder, 40001, "a"));
  EXPECT_EQ(TempFolder::Read(folder + "/s0040001.txt"), "b");
  EXPECT_EQ(ScheduleTextName(7), "s0000007.txt");

  // A save that fails on a full disk keeps the text it had.
  {
    test::InjectedFault fault(folder + "/s0040001.txt", test::FaultCall::kWrite,
                              test::FaultError::kNoSpace);
    EXPECT_FALSE(WriteScheduleText(folder, 40001, "longer than before"));
  }
  EXPECT_EQ(TempFolder::Read(folder + "/s0040001.txt"), "b");
  EXPECT_EQ(test::ListFolder(folder), (std::vector<std::string>{"s0040001.txt", kScheduleListName}));
}

TEST(ScheduleStoreTest, AppendAddsOneWholeRecordAndCreatesNoFolder) {
  test::JapanClock clock;
  TempFolder user;
  const std::string list = user / "sch/schlst.qor";
  EXPECT_EQ(AppendScheduleRecord(MeetingRecord(), list), 0);
  EXPECT_FALSE(std::filesystem::exists(user / "sch"));

  const std::string first = user.Write("sch/schlst.qor", ScheduleBytes(1, {0, 0, 9, 1, 3, 2025}, "a"));
  ASSERT_EQ(AppendScheduleRecord(MeetingRecord(), list), 1);
  const std::string bytes = TempFolder::Read(first);
  ASSERT_EQ(bytes.size(), 1024u);
  EXPECT_EQ(bytes.substr(0, 512), ScheduleBytes(1, {0, 0, 9, 1, 3, 2025}, "a"));
  EXPECT_EQ(bytes.substr(512 + 32, 4), Le32(40001));
}

TEST(ScheduleStoreTest, ListOfBadLengthIsRefusedWithTheMessageAndLeftAlone) {
  test::JapanClock clock;
  TempFolder user;
  // 1000 bytes are one record of 512 and 488 left over. No call may change such a list: a record
  // appended to it would not start at a multiple of 512.
  const std::string bad(1000, '\x07');
  const std::string list = user.Write("sch/schlst.qor", bad);
  struct Operation {
    const char* name;
    std::function<int()> run;
  };
  ScheduleRecord target;
  const Operation operations[] = {
      {"append", [&] { return AppendScheduleRecord(MeetingRecord(), list); }},
      {"rewrite", [&] { return RewriteScheduleRecord(MeetingRecord(), list); }},
      {"read", [&] { return ReadScheduleRecord(&target, list, 40001); }},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    test::MessageCapture messages;
    EXPECT_EQ(operation.run(), -1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{list + "ファイルの形式が違います"});
    EXPECT_EQ(TempFolder::Read(list), bad);
  }
}

TEST(ScheduleStoreTest, ReadLoadsTheRecordWithYearsSince1900AndKeepsUnsetTimes) {
  test::JapanClock clock;
  TempFolder user;
  // A title of 127 bytes; the start year written as years since 1900; no end stamp.
  const std::string title127(127, 'T');
  // The start is 8:45:00 on day 2 of month 5, which is June when counted from 0, and year 125,
  // which reading turns into 2025. The title of 127 bytes leaves one byte of its 128 for a closing
  // zero.
  std::string record = ScheduleBytes(40001, {0, 45, 8, 2, 5, 125}, title127);
  record.replace(8, 4, "\x8E\x52\x93\x63");
  record.replace(36, 4, Le32(-7));
  record.replace(40, 18, Le16({30, 15, 9, 1, 3, 125, 2, 90, 0}));
  const std::string list =
      user.Write("sch/schlst.qor", ScheduleBytes(3, {0, 0, 9, 1, 3, 2025}, "x") + record);

  ScheduleRecord loaded;
  // A marker that must survive the read, because an end stamp of zeros says nothing about the
  // time.
  loaded.end = 12345;
  ASSERT_EQ(ReadScheduleRecord(&loaded, list, 40001), 1);
  EXPECT_EQ(loaded.title, title127);
  EXPECT_EQ(loaded.writerName, "山田");
  EXPECT_EQ(loaded.number, 40001);
  EXPECT_EQ(loaded.field36, -7);
  EXPECT_EQ(loaded.kind, 1);
  EXPECT_EQ(loaded.byte3, 2);
  EXPECT_EQ(loaded.recordOffset, 512);
  EXPECT_EQ(loaded.created, test::kTestMoment);
  EXPECT_EQ((loaded.GetStartFields()), (std::array<int16_t, 6>{0, 45, 8, 2, 5, 2025}));
  EXPECT_EQ(loaded.end, 12345) << "an unset stamp leaves the time as it was";

  EXPECT_EQ(ReadScheduleRecord(&loaded, list, 99), 0);
  EXPECT_EQ(ReadScheduleRecord(&loaded, user / "sch/none.qor", 3), 0);

  // What the entry writes back reads the same.
  ASSERT_EQ(RewriteScheduleRecord(loaded, list), 1);
  ScheduleRecord again;
  ASSERT_EQ(ReadScheduleRecord(&again, list, 40001), 1);
  EXPECT_EQ(again.title, title127);
  // The list first held the year as 125, so the round trip also shows that the rewritten year
  // reads back as the same start.
  EXPECT_EQ(again.start, loaded.start);
}

TEST(ScheduleStoreTest, RewriteFindsAMovedRecordByNumberAndChangesOnlyTheEditedFields) {
  test::JapanClock clock;
  TempFolder user;
  std::string moved = ScheduleBytes(40001, {0, 0, 10, 7, 3, 2025}, "old title");
  moved.replace(0, 1, "\x05");                                   // byte 0
  moved.replace(36, 4, Le32(77));                                // the field at 36
  moved.replace(40, 18, Le16({1, 2, 3, 4, 5, 99, 6, 7, 0}));     // created
  moved.replace(88, 6, "\x11\x22\x33\x44\x55\x66");              // behind the start's fields
  moved.replace(400, 3, "xyz");                                  // unused tail
  const std::string other = ScheduleBytes(5, {0, 0, 9, 1, 3, 2025}, "other");
  const std::string list = user.Write("sch/schlst.qor", other + moved);

  ScheduleRecord edit = MeetingRecord();
  edit.recordOffset = 1024;  // where it stood before an earlier record was deleted
  ASSERT_EQ(RewriteScheduleRecord(edit, list), 1);

  std::string expected = moved;
  expected.replace(1, 1, "\x02");
  expected.replace(2, 1, "\x01");
  expected.replace(4, 4, Le16({30, 12}));
  expected.replace(8, 24, std::string("\x8E\x52\x93\x63") + std::string(20, '\0'));
  expected.replace(76, 12, Le16({0, 0, 10, 7, 3, 2025}));
  expected.replace(94, 12, Le16({0, 30, 11, 7, 3, 2025}));
  expected.replace(112, 128, test::ShiftedBytes(kYoteihyoCp932) + std::string(122, '\0'));
  EXPECT_EQ(TempFolder::Read(list), other + expected);

  // A schedule deleted meanwhile: nothing is written.
  edit.number = 6;
  const std::string before = TempFolder::Read(list);
  EXPECT_EQ(RewriteScheduleRecord(edit, list), 0);
  EXPECT_EQ(TempFolder::Read(list), before);
  EXPECT_EQ(RewriteScheduleRecord(edit, user / "sch/none.qor"), 0);
}

struct CounterCase {
  const char* name;
  std::string stored;
  int32_t next;
};

TEST(ScheduleNumberFileTest, HandsOutTheStoredNumberPlusOneAndWrapsAfter9999999) {
  const CounterCase cases[] = {
      {"one", Le32(1), 2},
      {"16-bit range passed", Le32(40000), 40001},
      {"last", Le32(9999998), 9999999},
      {"wraps", Le32(9999999), 1},
      {"zero", Le32(0), 1},
      {"negative", Le32(-3), 1},
      {"short file", "\x05\x00", 1},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.Write("schnum.qor", c.stored);
    SerialNumberFile counter(kScheduleCounterForm);
    EXPECT_EQ(counter.NextCounterValue(path), c.next);
    EXPECT_EQ(counter.Number(), c.next);
    EXPECT_EQ(TempFolder::Read(path), Le32(c.next));
  }
}

TEST(ScheduleNumberFileTest, FirstScheduleCreatesTheFolderAndTheCounter) {
  TempFolder user;
  SerialNumberFile counter(kScheduleCounterForm);
  const std::string path = ScheduleFolder(user.Path()) + "/" + kScheduleCounterName;
  EXPECT_EQ(counter.NextCounterValue(path), 1);
  EXPECT_EQ(TempFolder::Read(path), Le32(1));
  EXPECT_EQ(counter.NextCounterValue(path), 2);
  EXPECT_EQ(TempFolder::Read(path), Le32(2));
  EXPECT_EQ(counter.Path(), path);
}

TEST(ScheduleNumberFileTest, CounterHeldByAnotherProgramForAllRetriesGivesZeroAndWritesNothing) {
  TempFolder folder;
  const std::string path = folder.Write("schnum.qor", Le32(41));
  bool held = false;
  auto holder = test::HoldFile(path, 0x12, &held);
  ASSERT_TRUE(held);
  SerialNumberFile counter(kScheduleCounterForm);
  EXPECT_EQ(counter.NextCounterValue(path), 0);
  EXPECT_EQ(counter.Number(), 0);
  holder->CloseStdin();
  EXPECT_EQ(holder->Wait(), 0);
  EXPECT_EQ(TempFolder::Read(path), Le32(41));
  EXPECT_EQ(counter.NextCounterValue(path), 42);
}

TEST(ScheduleNumberFileTest, CounterThatIsAFolderGivesZero) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "schnum.qor");
  SerialNumberFile counter(kScheduleCounterForm);
  EXPECT_EQ(counter.NextCounterValue(folder / "schnum.qor"), 0);
}

// Lists planted far longer than their counters can fill (sparse) are refused before they are
// read, with the list's format message: the memo list at 1 GiB, the schedule list beyond
// the 5.1 GB that schnum.qor's 9,999,999 numbers can fill.
TEST(ScheduleStoreTest, LoadersRefuseAListLongerThanItsNumbersUnread) {
  constexpr long long kGibibyte = 1LL << 30;
  struct Case {
    const char* name;
    long long length;
    std::function<bool(const std::string& path)> refused;
    std::string message;
  };
  const Case cases[] = {
      {"memolst.qor", kGibibyte,
       [](const std::string& path) {
         MemoList memos;
         return LoadMemoList(memos, path) == -1 && memos.IsEmpty();
       },
       kMemoListFormatMessage},
      {"sch/schlst.qor", 6 * kGibibyte,
       [](const std::string& path) {
         ScheduleMap schedules;
         return schedules.LoadScheduleMap(path) == -1 && schedules.Count() == 0;
       },
       "ファイルの形式が違います"},
      {"sch/schlst.qor", 6 * kGibibyte,
       [](const std::string& path) {
         ScheduleRecord record;
         return ReadScheduleRecord(&record, path, 1) == -1;
       },
       "ファイルの形式が違います"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder net;
    const std::string path = test::PlantSparseFile(net / c.name, c.length);
    test::MessageCapture messages;
    EXPECT_TRUE(c.refused(path));
    const std::string told = c.name == std::string("memolst.qor") ? c.message : path + c.message;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{told});
  }
}

}  // namespace
}  // namespace qor
