/*
 * Checks how the launcher's buttons are loaded, searched, changed and saved. The tests build
 * menu.qor and program.qor byte by byte, load them into one LauncherEntryList and look at the
 * entries or at the files after saving. Function entries come first, each at the index of its id,
 * and program entries follow. Saving takes no folder: it uses the one given to the load, and it
 * refuses when that load failed or never happened.
 */
#include "main/launcher_entry_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "main/launcher_functions.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/message_capture.h"

namespace {

using qor::LauncherEntry;
using qor::LauncherEntryList;
using Rect = LauncherEntry::Rect;

// Low byte first. Negative values keep their two's complement form: -2 becomes FE FF.
std::string Le16(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Ten bytes: left, top, right, bottom and id, two bytes each.
std::string MenuRecord(Rect r, int id) {
  return Le16(r.left) + Le16(r.top) + Le16(r.right) + Le16(r.bottom) + Le16(id);
}

// title and path as CP932 bytes.
std::string ProgramRecord(Rect r, const std::string& title, const std::string& path) {
  // The title starts at offset 10 and is padded to 31, which leaves room for 20 bytes and a
  // terminating zero. The path fills the rest of the 512 bytes. A longer title would be cut by the
  // resize.
  std::string record = MenuRecord(r, 0) + title;
  record.resize(31, '\0');
  record += path;
  record.resize(512, '\0');
  return record;
}

class LauncherEntryListTest : public ::testing::Test {
 protected:
  // Read from disk on each call, so the result shows what was really saved.
  std::string Menu() const { return qor::test::ReadBytes(folder / "menu.qor"); }
  std::string Programs() const { return qor::test::ReadBytes(folder / "program.qor"); }

  qor::test::TempFolder folder;
  qor::test::MessageCapture boxes;
  LauncherEntryList list;
};

TEST_F(LauncherEntryListTest, WithoutFilesTwelveEmptyFunctionEntriesAreLoadedAndSaved) {
  ASSERT_EQ(list.LoadLauncherMenu(folder.Path()), 1);
  ASSERT_EQ(list.GetSize(), 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(list.GetAt(i).kind, LauncherEntry::kFunction);
    EXPECT_EQ(list.GetAt(i).functionId, i);
    EXPECT_EQ(list.GetAt(i).title, qor::kLauncherFunctions[static_cast<size_t>(i)].title);
    EXPECT_TRUE(list.GetAt(i).rect.IsNull());
  }
  // An empty rectangle contains no point, not even its own corner at 0,0.
  for (auto [x, y] : {std::pair{0, 0}, {-1, -1}, {1, 1}}) EXPECT_EQ(list.HitTestEntry(x, y), -1);

  ASSERT_TRUE(list.SaveLauncherMenu());
  std::string expected;
  // Each default is saved as eight zero bytes and its id, 120 bytes in all; program.qor is created
  // although it stays empty.
  for (int id = 0; id < 12; ++id) expected += std::string(8, '\0') + Le16(id);
  EXPECT_EQ(Menu(), expected);
  EXPECT_TRUE(std::filesystem::exists(folder / "program.qor"));
  EXPECT_EQ(Programs(), "");
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LauncherEntryListTest, BothFilesRoundTripByteForByte) {
  std::string menu;
  for (int id = 0; id < 12; ++id) {
    menu +=
        MenuRecord({static_cast<int16_t>(10 * id), 5, static_cast<int16_t>(10 * id + 9), 300}, id);
  }
  // Puts extreme coordinates into the first record and leaves its id alone. Right and bottom may
  // lie before left and top; they have to come back unsorted.
  menu.replace(0, 8, MenuRecord({-2, -300, 32767, -32768}, 0).substr(0, 8));
  // The second title has 20 bytes, the longest that still leaves a zero before the path.
  const std::string programs =
      ProgramRecord({400, 10, 500, 60}, "\x93\x64\x91\xEC", "/usr/bin/xcalc") +  // 電卓
      ProgramRecord({0, 0, 0, 0}, "12345678901234567890", "/home/yamada/\x95\xB6\x8F\x91.txt");
  folder.Write("menu.qor", menu);
  folder.Write("program.qor", programs);

  ASSERT_EQ(list.LoadLauncherMenu(folder.Path()), 1);
  ASSERT_EQ(list.GetSize(), 14);
  EXPECT_EQ(list.GetAt(0).rect, (Rect{-2, -300, 32767, -32768}));
  EXPECT_EQ(list.GetAt(11).title, "カレンダー");
  const LauncherEntry& calculator = list.GetAt(12);
  EXPECT_EQ(calculator.kind, LauncherEntry::kProgram);
  EXPECT_EQ(calculator.rect, (Rect{400, 10, 500, 60}));
  EXPECT_EQ(calculator.title, "電卓");
  EXPECT_EQ(calculator.programPath, "/usr/bin/xcalc");
  EXPECT_EQ(list.GetAt(13).title, "12345678901234567890");
  EXPECT_EQ(list.GetAt(13).programPath, "/home/yamada/文書.txt");

  // With the files gone, the bytes compared below can come only from the entries in memory.
  std::filesystem::remove(folder / "menu.qor");
  std::filesystem::remove(folder / "program.qor");
  ASSERT_TRUE(list.SaveLauncherMenu());
  EXPECT_EQ(Menu(), menu);
  EXPECT_EQ(Programs(), programs);
}

TEST_F(LauncherEntryListTest, AMissingIdGetsOneEmptyEntrySoEveryEntryStaysAtItsId) {
  std::string menu;
  // Id 2 is left out. Without an entry to fill the gap, each later function would sit one index
  // too low.
  for (int id : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) menu += MenuRecord({1, 1, 9, 9}, id);
  folder.Write("menu.qor", menu);
  ASSERT_EQ(list.LoadLauncherMenu(folder.Path()), 1);
  ASSERT_EQ(list.GetSize(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(list.GetAt(i).functionId, i);
  EXPECT_TRUE(list.GetAt(2).rect.IsNull());
  EXPECT_EQ(list.GetAt(2).title, "送信簿");
  EXPECT_EQ(list.GetAt(3).rect, (Rect{1, 1, 9, 9}));
}

TEST_F(LauncherEntryListTest, AFileOfTheWrongLengthIsReportedAndNeverSavedOver) {
  struct Case {
    const char* name;
    std::string menu;
    std::string programs;
    const char* reported;
    int entriesLeft;
  } cases[] = {
      {"menu.qor of 25 bytes", std::string(25, '\x01'), ProgramRecord({}, "a", "/b"), "menu.qor",
       0},
      {"program.qor of 513 bytes", MenuRecord({1, 1, 5, 5}, 0), std::string(513, '\x02'),
       "program.qor", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture is shared by both rounds, and each expects exactly one box.
    boxes.Clear();
    folder.Write("menu.qor", c.menu);
    folder.Write("program.qor", c.programs);
    // 25 is no multiple of the 10-byte menu record and 513 none of the 512-byte program record.
    EXPECT_EQ(list.LoadLauncherMenu(folder.Path()), -1);
    // A bad menu leaves nothing, even beside a good program.qor; a bad program file leaves the
    // menu entry already read. The entry added in the first round is gone by the second, as
    // loading starts afresh.
    EXPECT_EQ(list.GetSize(), c.entriesLeft);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, folder / c.reported + "ファイルの形式が違います");
    EXPECT_EQ(boxes.Shown()[0].buttons, qor::MessageButtons::kOk);

    // Even a list changed after the failed load may not replace the files.
    list.AddProgramEntry({1, 2, 3, 4}, "x", "/y");
    EXPECT_FALSE(list.SaveLauncherMenu());
    EXPECT_EQ(Menu(), c.menu);
    EXPECT_EQ(Programs(), c.programs);
  }
}

TEST_F(LauncherEntryListTest, AMenuThatIsThereButCannotBeReadIsNotSavedOver) {
  // A folder of that name exists but cannot be read as a file.
  std::filesystem::create_directories(folder / "menu.qor");
  folder.Write("program.qor", ProgramRecord({}, "a", "/b"));
  EXPECT_EQ(list.LoadLauncherMenu(folder.Path()), 1);
  EXPECT_EQ(list.GetSize(), 13);  // the twelve defaults and the program entry
  EXPECT_TRUE(boxes.Shown().empty());
  // The load returned 1 and showed no box, so only LoadFailed tells that the defaults stand in for
  // a menu that is there.
  EXPECT_TRUE(list.LoadFailed());
  EXPECT_FALSE(list.SaveLauncherMenu());
  EXPECT_EQ(Programs(), ProgramRecord({}, "a", "/b"));
}

TEST_F(LauncherEntryListTest, AListThatWasNeverLoadedWritesNothing) {
  list.AddProgramEntry({1, 2, 3, 4}, "x", "/y");
  EXPECT_FALSE(list.SaveLauncherMenu());
  // Looks in the working directory, where a save without a folder would end up.
  EXPECT_FALSE(std::filesystem::exists("menu.qor"));
}

TEST_F(LauncherEntryListTest, HitTestsTakeLeftAndTopButNotRightAndBottom) {
  // The two entries overlap from 25,35 up to but not including 30,40. A menu that ends early is
  // not filled up to twelve, so the program entry has index 2.
  std::string menu = MenuRecord({10, 20, 30, 40}, 0) + MenuRecord({25, 35, 50, 60}, 1);
  folder.Write("menu.qor", menu);
  folder.Write("program.qor", ProgramRecord({0, 0, 0, 0}, "t", "/p"));
  ASSERT_EQ(list.LoadLauncherMenu(folder.Path()), 1);
  struct Point {
    int x, y, expected;
  } points[] = {
      {10, 20, 0},  {29, 39, 0}, {9, 20, -1},  {10, 19, -1}, {30, 25, -1},
      {15, 40, -1}, {26, 36, 0},  // both hold it: the earlier entry wins
      {30, 40, 1},  {49, 59, 1}, {50, 59, -1}, {49, 60, -1}, {0, 0, -1},
  };
  for (const Point& p : points) {
    EXPECT_EQ(list.HitTestEntry(p.x, p.y), p.expected) << p.x << "," << p.y;
  }
  // The area from 29,39 to 31,41 meets both entries and gets the earlier one. The area at 0,0
  // covers the corner of the empty program entry and still finds nothing.
  struct Area {
    Rect rect;
    int expected;
  } areas[] = {
      {{30, 20, 40, 30}, -1},                      // touches entry 0's right edge only
      {{0, 0, 10, 20}, -1},                        // touches its top-left corner only
      {{29, 39, 31, 41}, 0},                       // one shared pixel
      {{45, 55, 70, 70}, 1},  {{0, 0, 5, 5}, -1},  // where the empty program entry lies
      {{12, 22, 12, 30}, -1},                      // no width
  };
  for (const Area& a : areas) {
    EXPECT_EQ(list.FindIntersectingEntry(a.rect), a.expected)
        << a.rect.left << "," << a.rect.top << "," << a.rect.right << "," << a.rect.bottom;
  }
}

TEST_F(LauncherEntryListTest, AssigningARectangleToAFunctionNeverTakesAProgramEntry) {
  // menu.qor ends at id 9: entry 10 is a program entry.
  std::string menu;
  for (int id = 0; id < 10; ++id) menu += MenuRecord({}, id);
  folder.Write("menu.qor", menu);
  folder.Write("program.qor", ProgramRecord({100, 100, 120, 120}, "t", "/p"));
  ASSERT_EQ(list.LoadLauncherMenu(folder.Path()), 1);

  EXPECT_TRUE(list.AssignFunctionRect(3, {1, 2, 3, 4}));
  // Index 10 holds the program entry, so a new function entry is inserted there and the program
  // moves to 11.
  EXPECT_TRUE(list.AssignFunctionRect(10, {5, 6, 7, 8}));
  // Ids run from 0 to 11; others are refused and leave the list as it is.
  EXPECT_FALSE(list.AssignFunctionRect(12, {5, 6, 7, 8}));
  EXPECT_FALSE(list.AssignFunctionRect(-1, {5, 6, 7, 8}));
  ASSERT_EQ(list.GetSize(), 12);
  EXPECT_EQ(list.GetAt(3).rect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(list.GetAt(10).functionId, 10);
  EXPECT_EQ(list.GetAt(10).rect, (Rect{5, 6, 7, 8}));
  EXPECT_EQ(list.GetAt(11).kind, LauncherEntry::kProgram);
  EXPECT_EQ(list.GetAt(11).rect, (Rect{100, 100, 120, 120}));

  ASSERT_TRUE(list.SaveLauncherMenu());
  // Eleven function entries of ten bytes each; the program entry is not counted here, and id 10 is
  // the last record.
  EXPECT_EQ(Menu().size(), 110u);
  EXPECT_EQ(Menu().substr(100), MenuRecord({5, 6, 7, 8}, 10));
}

TEST_F(LauncherEntryListTest, AnEntryThatCannotBeStoredWritesNothing) {
  ASSERT_EQ(list.LoadLauncherMenu(folder.Path()), 1);
  const struct {
    const char* name;
    std::string title, path;
  } cases[] = {
      {"path without a CP932 form", "t", "/home/\xF0\x9F\x98\x80"},
      {"path past 480 bytes", "t", "/" + std::string(480, 'a')},
      {"title without a CP932 form", "\xF0\x9F\x98\x80", "/p"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy, so that the bad entry of one round reaches neither the next round nor the
    // final save.
    LauncherEntryList entries = list;
    entries.AddProgramEntry({}, c.title, c.path);
    EXPECT_FALSE(entries.SaveLauncherMenu());
    // The menu part could be stored, yet it is not written either: one bad program entry stops
    // both files.
    EXPECT_FALSE(std::filesystem::exists(folder / "menu.qor"));
  }
  // With the slash this path has 480 bytes, the longest that fits the 481-byte field with its
  // terminating zero.
  list.AddProgramEntry({}, "t", "/" + std::string(479, 'a'));
  EXPECT_TRUE(list.SaveLauncherMenu());
}

}  // namespace
