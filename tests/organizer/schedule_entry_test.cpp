/*
 * Drives the schedule form and the entry behind it in the test process, without a window. The form
 * tests change one valid form and look at what Check returns: either the typed values or the
 * control and message of the first failure. The entry tests follow one path: Open with the
 * calendar's arguments and a writer, fill in Form, Save, then compare the files under 012/sch byte
 * for byte. A JapanClock has to be alive wherever today's date or the created stamp matters, and a
 * MessageCapture wherever a message is expected. Each entry test works in a temporary folder of
 * its own.
 */
#include "organizer/schedule/schedule_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/message_capture.h"
#include "organizer/schedule/schedule_store.h"
#include "organizer/support/repeat_text.h"
#include "organizer/support/schedule_test_files.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::Le32;
using test::Repeat;
using test::TempFolder;

// Compared as the whole message: Open and Save both tell exactly this text when the number is no
// longer listed.
constexpr char kGone[] = "この予定はすでに削除されています";

// The line of the calendar: user folder 012 (which exists), the day, EditFlag and
// ScheduleNumber.
ConnectArgs EntryArgs(const TempFolder& net, const std::string& date, int edit = 0,
                      int number = 0) {
  // Makes 012 but not the sch folder in it, so a test can tell from sch whether a save wrote
  // anything.
  std::filesystem::create_directories(net / "012");
  return test::ScheduleEntryArgs(net / "012/", date, edit, number);
}

// Sets the two fields that end up in a schedule record, the number at offset 6 and the name at
// offset 8.
UserRecord Writer(int16_t number, const std::string& name) {
  UserRecord user;
  user.userNumber = number;
  user.name = name;
  return user;
}

// A form that passes every check: 2025-04-07 10:00 to 11:30.
ScheduleForm ValidForm() {
  // Lead time, alarm, personal and detail keep the form's defaults, which pass as well, so a
  // failure can only come from what a test changes afterwards.
  ScheduleForm form;
  form.title = "会議";
  form.SetRow(ScheduleForm::Row::kStart, {2025, 4, 7, 10, 0});
  form.SetRow(ScheduleForm::Row::kEnd, {2025, 4, 7, 11, 30});
  return form;
}

// One change to a valid form and the failure it must give: the id of the control that gets the
// focus, then the full message.
struct CheckCase {
  const char* name;
  std::function<void(ScheduleForm&)> change;
  ScheduleForm::Failure failure;
};

// The order is title, lead time, end row, start row, and the day of a row comes before its month.
// Only the first failure is returned, so cases with two bad values pin down that order.
TEST(ScheduleFormTest, TheFirstValueThatFailsInTheFormsOrderGetsTheFocusAndItsMessage) {
  const std::string range = "までの整数を入力してください";
  const std::string notANumber = "整数を入力してください";
  // The title is measured in CP932, where あ takes two bytes: 64 of them make 128, one more than
  // allowed.
  const CheckCase cases[] = {
      {"title of 128 bytes",
       [](ScheduleForm& f) { f.title = Repeat("あ", 64); },
       {1148, "表題は 127 バイト以内で入力してください"}},
      {"title without a CP932 form",
       [](ScheduleForm& f) { f.title = "😀"; },
       {1148, "表題に使えない文字があります"}},
      {"lead 61 before a bad end day",
       [](ScheduleForm& f) {
         // Both values are out of range. The lead time's id is expected, so it is checked before
         // the end day.
         f.leadTime = "61";
         f.endDay = "32";
       },
       {1068, "0 から 60 " + range}},
      {"lead not a number", [](ScheduleForm& f) { f.leadTime = "1O"; }, {1068, notANumber}},
      {"31 April", [](ScheduleForm& f) { f.endDay = "31"; }, {1064, "1 から 30 " + range}},
      {"29 February 2023",
       [](ScheduleForm& f) {
         // 2023 is no leap year, so the upper limit named in the message is 28. The limit follows
         // the month and year typed in the same row.
         f.endMonth = "2";
         f.endYear = "2023";
         f.endDay = "29";
       },
       {1064, "1 から 28 " + range}},
      {"day 32 while the month is bad",
       [](ScheduleForm& f) {
         // Month 13 has no length to take the limit from, so the day is held against 31. The day
         // is still the one reported, ahead of the bad month.
         f.endMonth = "13";
         f.endDay = "32";
       },
       {1064, "1 から 31 " + range}},
      {"end hour 24", [](ScheduleForm& f) { f.endHour = "24"; }, {1065, "0 から 23 " + range}},
      {"end minute 60", [](ScheduleForm& f) { f.endMinute = "60"; }, {1066, "0 から 59 " + range}},
      {"end month 13", [](ScheduleForm& f) { f.endMonth = "13"; }, {1063, "1 から 12 " + range}},
      {"end year 100: three digits are not of the 1900s",
       [](ScheduleForm& f) { f.endYear = "100"; },
       {1062, "1900 から 9999 " + range}},
      {"end year 1899", [](ScheduleForm& f) { f.endYear = "1899"; }, {1062, "1900 から 9999 " + range}},
      {"end year -1", [](ScheduleForm& f) { f.endYear = "-1"; }, {1062, "1900 から 9999 " + range}},
      {"29 February 00 (1900)",
       [](ScheduleForm& f) {
         // 00 is read as 1900, which is divisible by 100 but not by 400 and so has no 29 February.
         // Read as 2000, the day would pass.
         f.endMonth = "2";
         f.endYear = "00";
         f.endDay = "29";
       },
       {1064, "1 から 28 " + range}},
      {"end before start",
       [](ScheduleForm& f) {
         // The end is now a year before the start, yet the failure is the emptied start day: the
         // order of the two moments is not a check of its own, and an empty field counts as not a
         // number.
         f.endYear = "2024";
         f.startDay = "";
       },
       {1059, notANumber}},
      {"start hour", [](ScheduleForm& f) { f.startHour = "-1"; }, {1060, "0 から 23 " + range}},
      {"start minute", [](ScheduleForm& f) { f.startMinute = "5 5"; }, {1061, notANumber}},
      {"start month", [](ScheduleForm& f) { f.startMonth = "0"; }, {1058, "1 から 12 " + range}},
      {"start year 10000",
       [](ScheduleForm& f) { f.startYear = "10000"; },
       {1057, "1900 から 9999 " + range}},
      {"start year not a number",
       [](ScheduleForm& f) { f.startYear = "二千"; },
       {1057, notANumber}},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case, so that no change carries over into the next one.
    ScheduleForm form = ValidForm();
    c.change(form);
    const auto result = form.Check();
    // Must hold before std::get below, which throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<ScheduleForm::Failure>(result));
    EXPECT_EQ(std::get<ScheduleForm::Failure>(result), c.failure);
  }
}

TEST(ScheduleFormTest, ValuesThatPassAreTakenAsTyped) {
  ScheduleForm form = ValidForm();
  // One byte and 63 times two bytes give 127, the longest title that passes. In UTF-8 it would be
  // 190 bytes, so the limit is not applied to the string as it is held.
  form.title = "x" + Repeat("あ", 63);  // 127 bytes
  // Spaces around the number and a plus sign are accepted, and 60 is the upper limit itself. A
  // space between digits, as in the start minute case above, is not.
  form.leadTime = " +60 ";
  form.alarm = true;
  form.personal = false;
  // 2024 is a leap year, so day 29 is within its month; 23 and 59 are the highest hour and minute.
  form.SetRow(ScheduleForm::Row::kEnd, {2024, 2, 29, 23, 59});  // before the start: accepted
  const auto result = form.Check();
  ASSERT_TRUE(std::holds_alternative<ScheduleForm::Checked>(result));
  const auto& values = std::get<ScheduleForm::Checked>(result);
  EXPECT_EQ(values.title, form.title);
  EXPECT_EQ(values.leadTime, 60);
  EXPECT_TRUE(values.alarm);
  EXPECT_FALSE(values.personal);
  EXPECT_EQ(values.start, (ScheduleForm::Moment{2025, 4, 7, 10, 0}));
  EXPECT_EQ(values.end, (ScheduleForm::Moment{2024, 2, 29, 23, 59}));

  // One or two digits name a year of the 1900s.
  const std::pair<const char*, int> years[] = {{"98", 1998}, {"0", 1900}, {"5", 1905}, {"1900", 1900}};
  // Only the year changes between rounds, and 7 April exists in every year, so the result depends
  // on how the year is read. Typed in full, 1900 is the lowest year that passes.
  for (const auto& [typed, year] : years) {
    form.startYear = typed;
    const auto two = form.Check();
    ASSERT_TRUE(std::holds_alternative<ScheduleForm::Checked>(two)) << typed;
    EXPECT_EQ(std::get<ScheduleForm::Checked>(two).start.year, year) << typed;
  }
}

TEST(ScheduleEntryTest, NewScheduleOpensOnTheProposedDayOrTodayForADateThatIsNone) {
  test::JapanClock clock;  // 2025-04-01
  TempFolder net;
  struct DateCase {
    const char* date;
    const char* year;
    const char* month;
    const char* day;
  };
  // Only the first date is usable. February 1998 has 28 days, 31 December 1899 is a real day but
  // before 1900, and the last is empty; these three fall back to the clock's day.
  const DateCase cases[] = {
      {"19980305", "1998", "3", "5"},
      {"19980231", "2025", "4", "1"},
      {"18991231", "2025", "4", "1"},
      {"", "2025", "4", "1"},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.date);
    ScheduleEntry entry;
    ASSERT_EQ(entry.Open(EntryArgs(net, c.date), Writer(12, "山田")),
              ScheduleEntry::OpenResult::kReady);
    const ScheduleForm& form = entry.Form();
    // Start and end both open at 0:00 of the same day, and the numbers carry no leading zero: 0305
    // becomes 3 and 5.
    for (const auto& row :
         {std::array{form.startYear, form.startMonth, form.startDay, form.startHour,
                     form.startMinute},
          std::array{form.endYear, form.endMonth, form.endDay, form.endHour, form.endMinute}}) {
      EXPECT_EQ(row, (std::array<std::string, 5>{c.year, c.month, c.day, "0", "0"}));
    }
    EXPECT_TRUE(form.personal);
    EXPECT_FALSE(form.alarm);
    EXPECT_EQ(form.leadTime, "0");
    EXPECT_EQ(form.title, "");
  }
  ScheduleEntry unset;
  ConnectArgs args = EntryArgs(net, "19980305");
  // The date is a good one, so the refusal comes from the empty user folder alone.
  args.userFolder.clear();
  EXPECT_EQ(unset.Open(args, Writer(12, "山田")), ScheduleEntry::OpenResult::kRefused);
}

// A common meeting with alarm and detail text, saved as a new schedule.
void SaveFirstSchedule(const TempFolder& net) {
  // Expects a folder without schedules, so that the new one gets number 1, and a JapanClock held
  // by the caller for the created stamp.
  ScheduleEntry entry;
  ASSERT_EQ(entry.Open(EntryArgs(net, "20250407"), Writer(12, "山田")),
            ScheduleEntry::OpenResult::kReady);
  // Form gives a reference to the entry's own form: what is set here is what Save checks and
  // stores.
  ScheduleForm& form = entry.Form();
  form.title = "会議";
  form.SetRow(ScheduleForm::Row::kStart, {2025, 4, 7, 10, 0});
  form.SetRow(ScheduleForm::Row::kEnd, {2025, 4, 7, 11, 30});
  form.alarm = true;
  form.leadTime = "30";
  form.personal = false;
  form.detail = "議題\n予算";
  ASSERT_EQ(entry.Save().result, ScheduleEntry::SaveResult::kSaved);
}

TEST(ScheduleEntryTest, SavedScheduleHasItsExactBytesInTheListAndTheDetailText) {
  test::JapanClock clock;
  TempFolder net;
  test::MessageCapture messages;
  SaveFirstSchedule(net);
  EXPECT_TRUE(messages.Texts().empty());

  // There was no counter file before, so the first number handed out is 1, and the counter keeps
  // the number last given.
  const std::string folder = net / "012/sch";
  EXPECT_EQ(TempFolder::Read(folder + "/schnum.qor"), Le32(1));
  // Moments run from the smallest unit up and count months from 0: 0, 0, 10, 7, 3, 2025 is 10:00
  // on 7 April. The created stamp is laid out like a struct tm: 09:15:30 on day 1 of month 3, year
  // 1900 + 125, weekday 2 (Tuesday), day 90 of the year (31 + 28 + 31), no summer time. The
  // writer's name is plain CP932, while the title is shifted.
  EXPECT_EQ(TempFolder::Read(folder + "/schlst.qor"),
            Bytes(512, {
                           {1, "\x02\x01\x02"},      // 共通, alarm on, 2
                           {4, Le16({30, 12})},      // lead time, writer
                           {8, "\x8E\x52\x93\x63"},  // 山田
                           {32, Le32(1)},
                           {40, Le16({30, 15, 9, 1, 3, 125, 2, 90, 0})},  // created
                           {76, Le16({0, 0, 10, 7, 3, 2025})},
                           {94, Le16({0, 30, 11, 7, 3, 2025})},
                           {112, test::ShiftedBytes("\x89\xEF\x8B\x63")},  // 会議
                       }));
  // 議題 CR LF 予算, shifted.
  EXPECT_EQ(TempFolder::Read(folder + "/s0000001.txt"),
            test::ShiftedBytes("\x8B\x63\x91\xE8\r\n\x97\x5C\x8E\x5A"));
}

TEST(ScheduleEntryTest, NewScheduleWithoutDetailWritesNoTextAndAPersonalOneWithoutAlarm) {
  test::JapanClock clock;
  TempFolder net;
  ScheduleEntry entry;
  ASSERT_EQ(entry.Open(EntryArgs(net, "20250407"), Writer(12, "山田")),
            ScheduleEntry::OpenResult::kReady);
  entry.Form().title = "x";
  EXPECT_EQ(entry.Save().result, ScheduleEntry::SaveResult::kSaved);
  const std::string list = TempFolder::Read(net / "012/sch/schlst.qor");
  ASSERT_EQ(list.size(), 512u);
  // Personal is 1 where the common meeting has 2, and no alarm is 2 where the alarm has 1.
  EXPECT_EQ(list.substr(1, 3), "\x01\x02\x02");
  // The start row was never touched, so the record holds the proposed day at 0:00, with April as
  // month 3.
  EXPECT_EQ(list.substr(76, 12), Le16({0, 0, 0, 7, 3, 2025}));
  EXPECT_FALSE(std::filesystem::exists(net / "012/sch/s0000001.txt"));
}

// A counter that was reset or wrapped passes over the numbers whose text is still there
// and those still listed, also without a text (deleting one of two schedules numbered
// alike would do nothing, and they would share one text).
TEST(ScheduleEntryTest, ANewScheduleTakesNoNumberWhoseTextIsStillThere) {
  test::JapanClock clock;
  TempFolder net;
  const std::string folder = net / "012/sch";
  // After 9999999 the counter starts again at 1. That number is passed over for its text and 2 for
  // its list entry, so the schedule gets 3.
  net.Write("012/sch/schnum.qor", Le32(9999999));
  net.Write("012/sch/s0000001.txt", "old");
  std::string listed(ScheduleRecord::kSize, '\0');
  // A record with nothing but its number set is enough to keep 2 taken; there is no s0000002.txt.
  listed.replace(ScheduleRecord::kNumberOffset, 4, Le32(2));
  net.Write("012/sch/schlst.qor", listed);
  ScheduleEntry entry;
  ASSERT_EQ(entry.Open(EntryArgs(net, "20250407"), Writer(12, "山田")),
            ScheduleEntry::OpenResult::kReady);
  entry.Form().title = "x";
  entry.Form().detail = "new";
  ASSERT_EQ(entry.Save().result, ScheduleEntry::SaveResult::kSaved);
  EXPECT_EQ(TempFolder::Read(folder + "/schnum.qor"), Le32(3));
  const std::string list = TempFolder::Read(folder + "/schlst.qor");
  // The new record is appended: the first one stays byte for byte, and the new number is read at
  // offset 32 of the second.
  EXPECT_EQ(list.substr(0, ScheduleRecord::kSize), listed);
  EXPECT_EQ(list.substr(ScheduleRecord::kSize + 32, 4), Le32(3));
  EXPECT_EQ(TempFolder::Read(folder + "/s0000001.txt"), "old");
  EXPECT_EQ(TempFolder::Read(folder + "/s0000003.txt"), test::ShiftedBytes("new"));
}

TEST(ScheduleEntryTest, AValueThatFailsIsToldAndNothingIsWritten) {
  test::JapanClock clock;
  TempFolder net;
  ScheduleEntry entry;
  ASSERT_EQ(entry.Open(EntryArgs(net, "20250407"), Writer(12, "山田")),
            ScheduleEntry::OpenResult::kReady);
  // One above the limit, and also the only failure reported although the title is still empty.
  entry.Form().leadTime = "61";
  test::MessageCapture messages;
  const ScheduleEntry::SaveOutcome outcome = entry.Save();
  EXPECT_EQ(outcome.result, ScheduleEntry::SaveResult::kInvalid);
  EXPECT_EQ(outcome.focusControl, ScheduleForm::kLeadTimeId);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"0 から 60 までの整数を入力してください"});
  // The check comes before any write: not even the folder is made, and no number is used up.
  EXPECT_FALSE(std::filesystem::exists(net / "012/sch"));
}

TEST(ScheduleEntryTest, SaveThatCannotWriteIsToldAndLeavesNothingHalfWritten) {
  test::JapanClock clock;
  struct FailureCase {
    const char* name;
    const char* blocked;  // made a folder, so that it cannot be written
    const char* detail;
    const char* told;
  };
  // A folder under a text's name only keeps that number from being handed out: a text that
  // cannot be stored is one without a CP932 form.
  const FailureCase cases[] = {
      {"counter yields 0", "schnum.qor", "詳細", "schnum.qor から番号を取得できません"},
      {"list", "schlst.qor", "詳細", "schlst.qor に書き込めません"},
      {"detail text", "", "😀", "s0000001.txt に書き込めません"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder net;
    const std::string folder = net / "012/sch";
    // With an empty name this makes only the sch folder itself, so nothing is blocked in the
    // detail text case.
    std::filesystem::create_directories(folder + "/" + c.blocked);
    ScheduleEntry entry;
    ASSERT_EQ(entry.Open(EntryArgs(net, "20250407"), Writer(12, "山田")),
              ScheduleEntry::OpenResult::kReady);
    entry.Form().title = "x";
    entry.Form().detail = c.detail;
    test::MessageCapture messages;
    EXPECT_EQ(entry.Save().result, ScheduleEntry::SaveResult::kFailed);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{folder + "/" + c.told + "\n予定は保存されていません"});
    // Asks for a regular file because in the list case a folder of that name is there on purpose.
    // Neither a record without its text nor a text without its record may remain.
    EXPECT_FALSE(std::filesystem::is_regular_file(folder + "/schlst.qor"));
    EXPECT_FALSE(std::filesystem::is_regular_file(folder + "/s0000001.txt"));
  }
}

TEST(ScheduleEntryTest, EditShowsTheScheduleAndRewritesItInPlaceUnderTheNewWriter) {
  TempFolder net;
  const std::string folder = net / "012/sch";
  {
    // The first clock ends with this block, before the later one is set up.
    test::JapanClock clock;
    SaveFirstSchedule(net);
  }
  // Another schedule behind it, which the rewrite must leave alone.
  const std::string other = test::ScheduleBytes(9, {0, 0, 9, 1, 3, 2025}, "other");
  std::string list = TempFolder::Read(folder + "/schlst.qor") + other;
  net.Write("012/sch/schlst.qor", list);

  // One day later, so a created stamp renewed by the edit would differ from the bytes expected
  // below.
  test::JapanClock later(test::kTestMoment + 86400);
  ScheduleEntry entry;
  ASSERT_EQ(entry.Open(EntryArgs(net, "20250407", 1, 1), Writer(7, "佐藤")),
            ScheduleEntry::OpenResult::kReady);
  ScheduleForm& form = entry.Form();
  EXPECT_EQ(form.title, "会議");
  EXPECT_EQ((std::array{form.startYear, form.startMonth, form.startDay, form.startHour,
                        form.startMinute}),
            (std::array<std::string, 5>{"2025", "4", "7", "10", "0"}));
  EXPECT_EQ((std::array{form.endHour, form.endMinute}), (std::array<std::string, 2>{"11", "30"}));
  EXPECT_TRUE(form.alarm);
  EXPECT_EQ(form.leadTime, "30");
  EXPECT_FALSE(form.personal);
  EXPECT_EQ(form.detail, "議題\n予算");

  // Alarm and lead time are left alone and must survive the rewrite, although the schedule turns
  // from common to personal.
  form.title = "会";
  form.personal = true;
  form.detail.clear();
  ASSERT_EQ(entry.Save().result, ScheduleEntry::SaveResult::kSaved);
  // Starts from the list as it was and replaces only what the edit may change, so any other
  // altered byte, in this record or the one behind it, fails the comparison.
  std::string expected = list;
  expected.replace(1, 1, "\x01");
  expected.replace(6, 2, Le16({7}));
  expected.replace(8, 4, "\x8D\xB2\x93\xA1");  // 佐藤
  // The new title is one character shorter. Its two bytes are shifted, and the two after them must
  // be plain zeros, with nothing left of the old second character.
  expected.replace(112, 4, test::ShiftedBytes("\x89\xEF") + std::string(2, '\0'));
  EXPECT_EQ(TempFolder::Read(folder + "/schlst.qor"), expected)
      << "number, created stamp and place kept";
  EXPECT_EQ(TempFolder::Read(folder + "/schnum.qor"), Le32(1)) << "an edit takes no number";
  EXPECT_FALSE(std::filesystem::exists(folder + "/s0000001.txt")) << "the emptied text goes";
}

TEST(ScheduleEntryTest, ScheduleDeletedMeanwhileIsToldAndNothingIsWritten) {
  test::JapanClock clock;
  TempFolder net;
  const std::string folder = net / "012/sch";
  SaveFirstSchedule(net);

  // Number 5 was never listed; to Open that is the same as a deleted schedule.
  ScheduleEntry missing;
  test::MessageCapture messages;
  EXPECT_EQ(missing.Open(EntryArgs(net, "20250407", 1, 5), Writer(12, "山田")),
            ScheduleEntry::OpenResult::kGone);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{kGone});

  ScheduleEntry entry;
  ASSERT_EQ(entry.Open(EntryArgs(net, "20250407", 1, 1), Writer(12, "山田")),
            ScheduleEntry::OpenResult::kReady);
  // The calendar deletes it while the form is open; its text stays behind.
  const std::string remaining = test::ScheduleBytes(9, {0, 0, 9, 1, 3, 2025}, "other");
  net.Write("012/sch/schlst.qor", remaining);
  const std::string text = TempFolder::Read(folder + "/s0000001.txt");
  // Changed so that a text written before the list was searched would show up in the comparison
  // below.
  entry.Form().detail = "changed";
  EXPECT_EQ(entry.Save().result, ScheduleEntry::SaveResult::kGone);
  // One message from Open of the missing schedule and one from this Save; the successful Open
  // between them told nothing.
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{kGone, kGone}));
  EXPECT_EQ(TempFolder::Read(folder + "/schlst.qor"), remaining);
  EXPECT_EQ(TempFolder::Read(folder + "/s0000001.txt"), text);

  // A list that cannot be opened is a failure to write, not a deleted schedule.
  std::filesystem::remove(folder + "/schlst.qor");
  // A folder in the list's place cannot be opened as a file. The same entry is saved again, so an
  // earlier kGone does not settle the result of the next save.
  std::filesystem::create_directory(folder + "/schlst.qor");
  EXPECT_EQ(entry.Save().result, ScheduleEntry::SaveResult::kFailed);
  EXPECT_EQ(messages.Texts().back(),
            folder + "/schlst.qor に書き込めません\n予定は保存されていません");
}

}  // namespace
}  // namespace qor
