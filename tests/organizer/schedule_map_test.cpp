#include "organizer/schedule/schedule_map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/cp932_texts.h"
#include "support/message_capture.h"
#include "organizer/schedule/schedule_store.h"
#include "organizer/support/schedule_test_files.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Le16;
using test::ScheduleBytes;
using test::TempFolder;

// The clock's moment as a DateTime.
const DateTime kNow{2025, 4, 1, 9, 15, 30};

std::vector<std::string> Keys(const ScheduleMap& map) {
  std::vector<std::string> keys;
  for (const auto& [key, list] : map.Days()) keys.push_back(key);
  return keys;
}

// A day without schedules has no list, so Lookup gives null and the result stays empty.
std::vector<int32_t> NumbersOn(const ScheduleMap& map, const std::string& key) {
  std::vector<int32_t> numbers;
  if (const ScheduleList* list = map.Lookup(key)) {
    for (int i = 0; i < list->GetSize(); ++i) numbers.push_back(list->GetAt(i).number);
  }
  return numbers;
}

TEST(ScheduleMapTest, SchedulesAreFiledUnderTheirStartDayInFileOrder) {
  test::JapanClock clock;
  TempFolder user;
  std::string full = ScheduleBytes(1, {0, 0, 9, 7, 3, 2025}, test::kYoteihyoCp932);
  full.replace(94, 12, Le16({0, 30, 11, 7, 3, 2025}));
  full.replace(40, 18, Le16({30, 15, 9, 1, 3, 125, 2, 90, 0}));
  const std::string list = user.Write(
      "sch/schlst.qor",
      full + ScheduleBytes(2, {0, 0, 8, 1, 4, 125}, "b") +  // years since 1900
          ScheduleBytes(3, {0, 0, 18, 7, 3, 2025}, "c") +
          ScheduleBytes(4, {0, 0, 0, 0, 0, 0}, "unset start") +
          ScheduleBytes(5, {0, 0, 25, 7, 3, 2025}, "hour 25") +
          ScheduleBytes(6, {0, 0, 9, 31, 3, 2025}, "31 April"));

  ScheduleMap map;
  EXPECT_EQ(map.LoadScheduleMap(list), 6);
  EXPECT_EQ(map.Path(), list);
  EXPECT_EQ(map.Folder(), FolderOf(list));
  EXPECT_NE(map.LastWriteTime(), 0);
  // A stamp out of range comes from no writer: it is filed and shown as not set.
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"19000100", "20250407", "20250501"}));
  EXPECT_EQ(NumbersOn(map, "20250407"), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(NumbersOn(map, "19000100"), (std::vector<int32_t>{4, 5, 6}));

  const ScheduleItem& item = map.Lookup("20250407")->GetAt(0);
  EXPECT_EQ(item.GetTitle(), "予定表");
  EXPECT_EQ(item.GetStartText(), "2025/04/07 09:00");
  EXPECT_EQ(item.GetEndText(), "2025/04/07 11:30");
  EXPECT_EQ(item.created, (DateTime{2025, 4, 1, 9, 15, 30}));
  EXPECT_EQ(item.secondStamp, kNow);
  EXPECT_EQ(item.recordOffset, 0);
  EXPECT_EQ(item.kind, 1);
  EXPECT_EQ(item.alarm, 2);
  // An end that is not set shows the time of loading.
  EXPECT_EQ(map.Lookup("20250407")->GetAt(1).end, kNow);
  EXPECT_EQ(map.Lookup("20250407")->GetAt(1).recordOffset, 1024);
  EXPECT_EQ(map.Lookup("19000100")->GetAt(1).start, kNow);
}

TEST(ScheduleMapTest, EmptyMissingAndBadLists) {
  test::JapanClock clock;
  TempFolder user;
  ScheduleMap map;
  EXPECT_EQ(map.LoadScheduleMap(user.Write("sch/schlst.qor", "")), 0);
  EXPECT_TRUE(map.Days().empty());
  EXPECT_EQ(map.LoadScheduleMap(user / "sch/missing.qor"), 0);

  const std::string good = user.Write("good.qor", ScheduleBytes(1, {0, 0, 9, 7, 3, 2025}, "a"));
  // One schedule is loaded first, so that the empty map at the end proves that a refused list
  // clears the old days. The bad length is 1000, no multiple of 512.
  ASSERT_EQ(map.LoadScheduleMap(good), 1);
  const std::string bad = user.Write("bad.qor", std::string(1000, '\0'));
  test::MessageCapture messages;
  EXPECT_EQ(map.LoadScheduleMap(bad), -1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{bad + "ファイルの形式が違います"});
  EXPECT_TRUE(map.Days().empty());
}

// Schedules 1 and 2 share 7 April and 3 is on 8 April, so removing 2 must leave its day with one
// item and the next day untouched.
class DeleteScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = user_.Write("sch/schlst.qor", a_ + b_ + c_);
    user_.Write("sch/" + ScheduleTextName(2), "text");
    ASSERT_EQ(map_.LoadScheduleMap(list_), 3);
  }

  test::JapanClock clock_;
  TempFolder user_;
  std::string a_ = ScheduleBytes(1, {0, 0, 9, 7, 3, 2025}, "a");
  std::string b_ = ScheduleBytes(2, {0, 0, 10, 7, 3, 2025}, "b");
  std::string c_ = ScheduleBytes(3, {0, 0, 9, 8, 3, 2025}, "c");
  std::string list_;
  ScheduleMap map_;
};

TEST_F(DeleteScheduleTest, OneMatchLeavesTheFileAndTheMapWithoutIt) {
  // A copy left by a deletion that died does not stop the next one.
  user_.Write("sch/SchLst.Sav", "stale");
  EXPECT_EQ(map_.DeleteSchedule(2), 1);
  EXPECT_EQ(TempFolder::Read(list_), a_ + c_);
  EXPECT_EQ(NumbersOn(map_, "20250407"), std::vector<int32_t>{1});
  EXPECT_EQ(NumbersOn(map_, "20250408"), std::vector<int32_t>{3});
  EXPECT_FALSE(FileExists(user_ / "sch/SchLst.Sav"));
  EXPECT_TRUE(FileExists(user_ / "sch/s0000002.txt")) << "the detail text stays";
  // The map has to carry the time of the rewritten file, not that of the file it first loaded.
  EXPECT_EQ(map_.LastWriteTime(), FileLastWriteTime(list_));
}

TEST_F(DeleteScheduleTest, NoMatchKeepsTheFileAndReloadsTheMap) {
  // Another program appended after the map was loaded.
  const std::string d = ScheduleBytes(4, {0, 0, 9, 9, 3, 2025}, "d");
  user_.Write("sch/schlst.qor", a_ + b_ + c_ + d);
  // Nothing has the number 9, but the map still gains schedule 4, since the reload happens even
  // when nothing is deleted.
  EXPECT_EQ(map_.DeleteSchedule(9), 0);
  EXPECT_EQ(TempFolder::Read(list_), a_ + b_ + c_ + d);
  EXPECT_EQ(map_.Count(), 4);
  EXPECT_EQ(NumbersOn(map_, "20250409"), std::vector<int32_t>{4});
  EXPECT_FALSE(FileExists(user_ / "sch/SchLst.Sav"));
}

TEST_F(DeleteScheduleTest, TwoMatchesKeepTheFileAndBothItems) {
  // A number that matches two records deletes neither of them: the call returns 0 and the list
  // keeps its bytes.
  const std::string twin = ScheduleBytes(2, {0, 0, 9, 9, 3, 2025}, "twin");
  user_.Write("sch/schlst.qor", a_ + b_ + c_ + twin);
  ASSERT_EQ(map_.LoadScheduleMap(list_), 4);
  EXPECT_EQ(map_.DeleteSchedule(2), 0);
  EXPECT_EQ(TempFolder::Read(list_), a_ + b_ + c_ + twin);
  EXPECT_EQ(NumbersOn(map_, "20250407"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(NumbersOn(map_, "20250409"), std::vector<int32_t>{2});
  EXPECT_FALSE(FileExists(user_ / "sch/SchLst.Sav"));
}

TEST_F(DeleteScheduleTest, ListGoneMeanwhileChangesNothingAndEmptiesTheMap) {
  // The map still holds three schedules while the file is gone. The call must not create the list
  // anew, and afterwards the map is empty like the missing list.
  std::filesystem::remove(list_);
  EXPECT_EQ(map_.DeleteSchedule(2), 0);
  EXPECT_FALSE(FileExists(list_));
  EXPECT_FALSE(FileExists(user_ / "sch/SchLst.Sav"));
  EXPECT_EQ(map_.Count(), 0);
}

}  // namespace
}  // namespace qor
