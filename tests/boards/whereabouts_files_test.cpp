// The whereabouts files of a user folder: the day-file roll-over of the current record, the
// detail rows of the day files, the file an entry edits and the deletion of a day file.
#include "boards/whereabouts/whereabouts_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "boards/support/whereabouts_net.h"
#include "platform/file_replacement.h"
#include "platform/shared_file.h"
#include "support/file_bytes.h"
#include "support/folder_snapshot.h"
#include "support/injected_fault.h"
#include "support/japan_clock.h"

namespace qor {
namespace {

using test::kTestMoment;
using test::WhereaboutsBytes;

constexpr std::time_t kDay = 24 * 3600;
// The text shown as destination when there is no readable record. Tests compare with it to tell
// such a row from a real one.
constexpr char kNoData[] = "行き先データがありません";

// Converts the fixed test moment to local time, so it has to run while the fixture's clock_ is in
// place. It gives 1 April 2025, 09:15:30.
std::tm Today() {
  const std::time_t now = kTestMoment;
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

class WhereaboutsFilesTest : public ::testing::Test {
 protected:
  test::JapanClock clock_;
  test::WhereaboutsNet net_;
};

// What stands in bord.qor before the read.
enum class Current { kWrittenYesterday, kWrittenToday, kMissing, kShortYesterday };

// One starting state of the folder and what a single read must make of it.
struct RollOverCase {
  const char* label;
  Current current;
  // Whether DST holds 20250401.qor, the file that may take the place of bord.qor.
  bool dayFileToday;
  // Whether DST holds 20250402.qor, which has to stay where it is in each case.
  bool dayFileTomorrow;
  const char* shown;      // destination of the row
  bool promoted;          // bord.qor now holds today's day file, which is gone
};

TEST_F(WhereaboutsFilesTest, CurrentRecordTakesTodaysDayFileOnlyWhenWrittenBeforeTodayOrMissing) {
  // Two conditions decide: there is a day file for today, and bord.qor is either absent or a whole
  // record written before today. A record cut to 100 bytes is old as well, yet it is left in place
  // and the row tells that there is no data.
  const RollOverCase cases[] = {
      {"yesterday's record, today's day file", Current::kWrittenYesterday, true, true, "大阪出張", true},
      {"today's record, today's day file", Current::kWrittenToday, true, false, "外出", false},
      {"no record, today's day file", Current::kMissing, true, false, "大阪出張", true},
      {"no record, no day file", Current::kMissing, false, false, kNoData, false},
      {"short record, today's day file", Current::kShortYesterday, true, false, kNoData, false},
      {"yesterday's record, only tomorrow's day file", Current::kWrittenYesterday, false, true, "外出", false},
  };
  const std::string old = WhereaboutsBytes("山田太郎", "外出", 1);
  // Differs from the old record in destination, return hour and state, so the checks below can
  // tell that the row was read from the promoted file.
  const std::string day = WhereaboutsBytes("山田太郎", "大阪出張", 0,
                                           {{test::wb::kReturnHour, test::ByteAt(17)}});
  const std::string tomorrow = WhereaboutsBytes("山田太郎", "名古屋", 0);
  // An older time than either bord.qor, so a promoted file can be recognised by the write time it
  // brings along.
  const std::time_t dayFileWritten = kTestMoment - 3 * kDay;
  for (const RollOverCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty folder, because a promotion in the case before has moved
    // files.
    std::filesystem::remove_all(net_.Folder(1));
    std::filesystem::create_directories(net_.Folder(1));
    if (c.current == Current::kWrittenYesterday) net_.Write(net_.Bord(1), old, kTestMoment - kDay);
    if (c.current == Current::kWrittenToday) net_.Write(net_.Bord(1), old, kTestMoment - 60);
    if (c.current == Current::kShortYesterday) {
      net_.Write(net_.Bord(1), old.substr(0, 100), kTestMoment - kDay);
    }
    if (c.dayFileToday) net_.Write(net_.DayFile(1, "20250401"), day, dayFileWritten);
    if (c.dayFileTomorrow) net_.Write(net_.DayFile(1, "20250402"), tomorrow, dayFileWritten);
    const std::string bordBefore = test::TempFolder::Read(net_.Bord(1));

    // The one call under test. It returns the row and, where the case allows it, also changes the
    // folder.
    const WhereaboutsRow row = ReadCurrentWhereabouts(net_.Folder(1), "表示名", Today());

    EXPECT_EQ(row.record.destination, c.shown);
    // The row names bord.qor as its file even when the content has just come from the day file or
    // when no file exists.
    EXPECT_EQ(row.record.path, net_.Bord(1));
    if (c.promoted) {
      EXPECT_EQ(test::TempFolder::Read(net_.Bord(1)), day);
      // The day file's write time is carried over to bord.qor, so the promoted record still counts
      // as written before today.
      EXPECT_EQ(test::LastWriteTime(net_.Bord(1)), dayFileWritten);
      EXPECT_FALSE(std::filesystem::exists(net_.DayFile(1, "20250401")));
      EXPECT_EQ(row.record.returnHour, 17);
      EXPECT_EQ(row.record.state, 0);
    } else {
      EXPECT_EQ(test::TempFolder::Read(net_.Bord(1)), bordBefore);
      EXPECT_EQ(std::filesystem::exists(net_.DayFile(1, "20250401")), c.dayFileToday);
    }
    EXPECT_EQ(std::filesystem::exists(net_.DayFile(1, "20250402")), c.dayFileTomorrow);
    if (std::string(c.shown) == kNoData) {
      // With no readable record the name is the one the caller passed in.
      EXPECT_EQ(row.record.name, "表示名");
      EXPECT_EQ(row.record.entryMonth, 0);
      // Column 5 is the entry time. An empty record gives month 00, not 01, although a stored
      // month is otherwise shown one higher.
      EXPECT_EQ(row.ColumnTexts(false, false)[5], "00/00 00:00");
    }
  }
}

TEST_F(WhereaboutsFilesTest, PromotedRecordStaysAsItIsAtLaterReadsThatDay) {
  net_.Write(net_.Bord(1), WhereaboutsBytes("山田太郎", "外出", 1), kTestMoment - kDay);
  const std::string day = WhereaboutsBytes("山田太郎", "大阪出張", 0);
  net_.Write(net_.DayFile(1, "20250401"), day, kTestMoment - 2 * kDay);
  // The first read promotes the day file and removes it from DST. The second has the record alone
  // to go by and must show the same.
  ASSERT_EQ(ReadCurrentWhereabouts(net_.Folder(1), "", Today()).record.destination, "大阪出張");
  // Still "written before today", but there is no day file left to take.
  EXPECT_EQ(ReadCurrentWhereabouts(net_.Folder(1), "", Today()).record.destination, "大阪出張");
  EXPECT_EQ(test::TempFolder::Read(net_.Bord(1)), day);
}

// A day file that cannot be copied over bord.qor (a full disk) leaves both as they were: the
// user is not shown as missing, and the next read tries again.
TEST_F(WhereaboutsFilesTest, APromotionThatCannotBeWrittenKeepsTheCurrentRecord) {
  const std::string old = WhereaboutsBytes("山田太郎", "外出", 1);
  net_.Write(net_.Bord(1), old, kTestMoment - kDay);
  const std::string day = WhereaboutsBytes("山田太郎", "大阪出張", 0);
  net_.Write(net_.DayFile(1, "20250401"), day, kTestMoment - 2 * kDay);
  {
    // Makes writing to bord.qor fail as on a full disk until the end of the block. The read inside
    // still has to return the old record.
    test::InjectedFault fault(net_.Bord(1), test::FaultCall::kWrite, test::FaultError::kNoSpace);
    EXPECT_EQ(ReadCurrentWhereabouts(net_.Folder(1), "", Today()).record.destination, "外出");
  }
  EXPECT_EQ(test::TempFolder::Read(net_.Bord(1)), old);
  EXPECT_EQ(test::TempFolder::Read(net_.DayFile(1, "20250401")), day);
  // Nothing but the two expected names: a half-written temporary file left by the failed copy
  // would show up here.
  EXPECT_EQ(test::ListFolder(net_.Folder(1)), (std::vector<std::string>{"DST", "bord.qor"}));
  // With the fault gone the same call succeeds, which requires that the day file survived the
  // first attempt.
  EXPECT_EQ(ReadCurrentWhereabouts(net_.Folder(1), "", Today()).record.destination, "大阪出張");
}

// While another program holds bord.qor (the main program's mark at its start holds it from
// its read to its replace), a promotion waits, and then leaves a record written today
// meanwhile as it is: copied over the held file, it would be undone by that replace, and
// today's day file would be gone with it.
TEST_F(WhereaboutsFilesTest, APromotionWaitsForAHolderOfBordQorAndKeepsWhatItWrote) {
  net_.Write(net_.Bord(1), WhereaboutsBytes("山田太郎", "外出", 1), kTestMoment - kDay);
  const std::string day = WhereaboutsBytes("山田太郎", "大阪出張", 0);
  net_.Write(net_.DayFile(1, "20250401"), day, kTestMoment - 2 * kDay);
  const std::string mark = WhereaboutsBytes("山田太郎", "在席", 1);
  SharedFile held;
  // Denies writing to others, as the main program does while it marks the user present. The
  // promotion in the thread has to wait for this handle.
  ASSERT_TRUE(held.Open(net_.Bord(1), kModeRead | kShareDenyWrite));
  std::string shown;
  std::thread board(
      [&] { shown = ReadCurrentWhereabouts(net_.Folder(1), "", Today()).record.destination; });
  // Gives the thread time to reach its wait, so that the record is replaced while the promotion is
  // already under way.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Replaced before the handle is released. Once the thread goes on, it has to look at the file
  // again and not act on the old record it may have seen.
  ASSERT_TRUE(ReplaceFileWhole(net_.Bord(1), mark));
  held.Close();
  // The thread writes to shown, so it may be read after the join and not before.
  board.join();
  EXPECT_EQ(shown, "在席");
  EXPECT_EQ(test::TempFolder::Read(net_.Bord(1)), mark);
  // Today's day file is still there because the fresh record was kept.
  EXPECT_EQ(test::TempFolder::Read(net_.DayFile(1, "20250401")), day);
}

TEST_F(WhereaboutsFilesTest, DayFileThatIsALinkIsNotPromoted) {
  const std::string old = WhereaboutsBytes("山田太郎", "外出", 1);
  net_.Write(net_.Bord(1), old, kTestMoment - kDay);
  const std::string outside =
      net_.Write(net_.Path() + "/outside.qor", WhereaboutsBytes("他人", "リンク", 0), kTestMoment);
  // No day file was written through net_.Write here, so DST is made by hand before the link can be
  // put into it.
  std::filesystem::create_directories(net_.Folder(1) + "/DST");
  std::filesystem::create_symlink(outside, net_.DayFile(1, "20250401"));
  EXPECT_EQ(ReadCurrentWhereabouts(net_.Folder(1), "", Today()).record.destination, "外出");
  EXPECT_EQ(test::TempFolder::Read(net_.Bord(1)), old);
  EXPECT_TRUE(std::filesystem::exists(outside));
}

// A user folder or its DST made a link to a colleague's folder: the reads take nothing from
// there (no day file is promoted, copied into the share or deleted, past ones included), and
// the row tells that there is no data.
TEST_F(WhereaboutsFilesTest, AUserFolderOrDayFolderThatIsALinkIsNeitherReadNorChanged) {
  const std::string old = WhereaboutsBytes("山田太郎", "外出", 1);
  // The first round links DST inside a real user folder, the second the user folder itself.
  for (const std::string linked : {"/DST", ""}) {
    SCOPED_TRACE("linked: 001" + linked);
    test::TempFolder outside;
    const std::string target = outside.Path() + "/folder";
    // The same files serve both rounds. They include today's, a later and a past day file, so a
    // promotion, a listing or a clean-up that followed the link would each leave a trace.
    test::WritePrivateFolder(target, {{"bord.qor", old},
                                      {"20250401.qor", WhereaboutsBytes("他人", "今日", 0)},
                                      {"20250405.qor", WhereaboutsBytes("他人", "後日", 0)},
                                      {"20000101.qor", WhereaboutsBytes("他人", "過去", 0)}});
    const auto before = test::FolderSnapshot(outside.Path());
    std::filesystem::remove_all(net_.Folder(1));
    // In the second round the folder must not exist, because the link takes its name.
    if (!linked.empty()) std::filesystem::create_directories(net_.Folder(1));
    std::filesystem::create_symlink(target, net_.Folder(1) + linked);
    const WhereaboutsRow current = ReadCurrentWhereabouts(net_.Folder(1), "", Today());
    const std::vector<WhereaboutsRow> rows = LoadDayRows(net_.Folder(1), "", Today());
    EXPECT_EQ(current.record.destination, kNoData);
    // One row is left, the one for today, which is there even without data.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].record.destination, kNoData);
    EXPECT_EQ(test::FolderSnapshot(outside.Path()), before);
    if (!linked.empty()) {
      // Here the user folder is real, so a bord.qor in it could only have been copied from the
      // linked day folder.
      EXPECT_FALSE(std::filesystem::exists(net_.Bord(1)));
    }
    std::filesystem::remove(net_.Folder(1) + linked);
  }
}

TEST_F(WhereaboutsFilesTest, EmptyFolderReadsNothing) {
  const WhereaboutsRow row = ReadCurrentWhereabouts("", "名前", Today());
  EXPECT_EQ(row.record.destination, kNoData);
  // The path stays empty as well. Joined to an empty folder it would be "/bord.qor", a file at the
  // root.
  EXPECT_EQ(row.record.path, "");
  EXPECT_EQ(LoadDayRows("", "名前", Today()).size(), 1u);
}

TEST_F(WhereaboutsFilesTest, DayRowsListTodayAndLaterInDateOrderAndDeleteOnlyPastDayFiles) {
  // Written today, so it is not replaced, and today's day file stays in DST and gets a row of its
  // own.
  net_.Write(net_.Bord(1), WhereaboutsBytes("山田太郎", "在席", 1), kTestMoment - 60);
  const std::string dst = net_.Folder(1) + "/DST/";
  // Written out of date order: the rows follow the dates whatever the folder listing says.
  for (const char* date : {"20250415", "20250401", "20250402"}) {
    net_.Write(dst + date + ".qor", WhereaboutsBytes("山田太郎", std::string("予定") + date, 0),
               kTestMoment - kDay);
  }
  // A day file of the wrong length is still listed under its date, with the text for no data, and
  // is not deleted.
  net_.Write(dst + "20250403.qor", std::string(100, 'x'), kTestMoment - kDay);
  for (const char* past : {"20000101.qor", "20250331.qor"}) {
    net_.Write(dst + past, WhereaboutsBytes("山田太郎", "過去", 0), kTestMoment - 9 * kDay);
  }
  // Names of no other form are neither read nor deleted.
  for (const char* other : {"abc.qor", "2025040.qor", "20250410.QOR", "20250410.qor.bak", "x20250410.qor"}) {
    net_.Write(dst + other, "keep", kTestMoment - 9 * kDay);
  }
  // A directory and a link with names of the right form: the form alone is not enough, and neither
  // gets a row nor is removed.
  std::filesystem::create_directories(dst + "20250404.qor");
  const std::string outside = net_.Write(net_.Path() + "/outside.qor",
                                         WhereaboutsBytes("他人", "リンク", 0), kTestMoment);
  std::filesystem::create_symlink(outside, dst + "20250405.qor");

  const std::vector<WhereaboutsRow> rows = LoadDayRows(net_.Folder(1), "表示名", Today());

  std::vector<std::pair<std::string, std::string>> shown;
  for (const WhereaboutsRow& row : rows) shown.emplace_back(row.dateLabel, row.record.destination);
  // 1 April appears twice, first from bord.qor and then from its day file. The days after it
  // follow in date order, with the short file of 3 April among them.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"2025/04/01", "在席"},         {"2025/04/01", "予定20250401"}, {"2025/04/02", "予定20250402"},
      {"2025/04/03", kNoData},        {"2025/04/15", "予定20250415"}};
  EXPECT_EQ(shown, expected);
  // The short file gives no name, so the caller's stands in for it.
  EXPECT_EQ(rows[3].record.name, "表示名");
  EXPECT_EQ(rows[0].record.path, net_.Bord(1));
  EXPECT_EQ(rows[2].record.path, dst + "20250402.qor");
  // Listing the days also clears away the past ones. Both were dated before 1 April, one of them
  // by a single day.
  for (const char* past : {"20000101.qor", "20250331.qor"}) {
    EXPECT_FALSE(std::filesystem::exists(dst + past)) << past;
  }
  for (const char* other : {"abc.qor", "2025040.qor", "20250410.QOR", "20250410.qor.bak", "x20250410.qor"}) {
    EXPECT_EQ(test::TempFolder::Read(dst + other), "keep") << other;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dst + "20250404.qor"));
  EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(WhereaboutsFilesTest, DayFolderReachedThroughALinkIsNotListed) {
  net_.Write(net_.Bord(1), WhereaboutsBytes("山田太郎", "在席", 1), kTestMoment - 60);
  const std::string elsewhere = net_.Path() + "/elsewhere";
  net_.Write(elsewhere + "/20250402.qor", WhereaboutsBytes("他人", "リンク", 0), kTestMoment);
  net_.Write(elsewhere + "/20000101.qor", WhereaboutsBytes("他人", "過去", 0), kTestMoment);
  std::filesystem::create_symlink(elsewhere, net_.Folder(1) + "/DST");
  // Today's row from bord.qor is still shown. The day folder adds nothing, although one of the
  // linked files is for a later day.
  EXPECT_EQ(LoadDayRows(net_.Folder(1), "", Today()).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "/20000101.qor"));
}

TEST_F(WhereaboutsFilesTest, EntryEditsTheDayFileOfALaterDayAndBordQorOtherwise) {
  // Year, month and day are passed as numbers with January as 1. A day outside the month is
  // carried over before it is compared with today: 31 April becomes 1 May, a later day, while day
  // 0 of April is 31 March and leads to bord.qor.
  const struct {
    int year, month, day;
    const char* file;  // below the user folder
    bool laterDay;
  } cases[] = {
      {2025, 3, 31, "bord.qor", false},          {2025, 4, 1, "bord.qor", false},
      {2025, 4, 2, "DST/20250402.qor", true},    {2026, 1, 15, "DST/20260115.qor", true},
      {2025, 4, 0, "bord.qor", false},           // day 0: the last day of March
      {2025, 4, 31, "DST/20250501.qor", true},   // carried over into May
      {1999, 12, 31, "bord.qor", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + std::to_string(c.day));
    const EntryTarget target = ChooseEntryFile(net_.Folder(1), c.year, c.month, c.day, kTestMoment);
    EXPECT_EQ(target.path, net_.Folder(1) + "/" + c.file);
    EXPECT_EQ(target.laterDay, c.laterDay);
    // The chosen day is set to midnight, so the time of the current moment does not carry into it.
    EXPECT_EQ(target.day.tm_hour, 0);
  }
  EXPECT_EQ(ChooseEntryFile("", 2025, 4, 2, kTestMoment).path, "");
}

TEST_F(WhereaboutsFilesTest, DeletingADayFileTakesOnlyTheDayFileTheLabelNames) {
  const std::string file = net_.Write(net_.DayFile(1, "20250402"), "x", kTestMoment);
  // Placed where the label "../x" would lead if it were joined to the DST path unchecked.
  net_.Write(net_.Folder(1) + "/x.qor", "keep", kTestMoment);
  // A label has to give eight digits once its slashes are out: "2025/04/0" gives seven and
  // "2025/04/002" nine. "2025/04/02/.." begins with a valid date and is refused for what follows.
  for (const char* label : {"../x", "2025/04/0", "2025/04/002", "", "2025/04/02/.."}) {
    EXPECT_FALSE(DeleteDayFile(net_.Folder(1), label)) << label;
  }
  EXPECT_FALSE(DeleteDayFile(net_.Folder(1), "2025/04/03"));  // no such file
  EXPECT_TRUE(DeleteDayFile(net_.Folder(1), "2025/04/02"));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(net_.Folder(1) + "/x.qor"));
}

TEST(WhereaboutsFileNamesTest, OnlyEightDigitsAndQorNameADayFile) {
  // The form alone counts and not the calendar: 00000000 and 99999999 are no dates and still pass.
  for (const char* name : {"20250401.qor", "00000000.qor", "99999999.qor"}) {
    EXPECT_TRUE(IsDayFileName(name)) << name;
  }
  // Near misses in length, letter case, ending and dot. "-2025040" has eight characters, but one
  // is a sign, so a check by length or by number conversion would wrongly accept it.
  for (const char* name : {"2025041.qor", "202504011.qor", "2025040a.qor", "20250401.QOR",
                           "20250401.qo", "20250401qor", ".qor", "", "-2025040.qor"}) {
    EXPECT_FALSE(IsDayFileName(name)) << name;
  }
}

}  // namespace
}  // namespace qor
