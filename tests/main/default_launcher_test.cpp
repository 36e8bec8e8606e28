/*
 * Runs the launcher generator as a child process on a temporary folder and judges it by its exit
 * code and the files it leaves. The generated picture and menu are then read back through
 * LauncherPicture and LauncherEntryList, so both have to fit those readers and each other. Other
 * tests put files there first and check that they survive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "main/launcher_entry_list.h"
#include "main/launcher_functions.h"
#include "main/launcher_picture.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/message_capture.h"
#include "support/child_process.h"

namespace {

using qor::LauncherEntry;

constexpr char kGenerator[] = QOR_BIN_DIR "/../tools/qor_default_launcher";

// Gives the exit code, or -1 when waiting yields none, so any result but 0 means failure.
int Generate(const std::string& folder) {
  qor::test::ChildProcess generator({kGenerator, folder});
  return generator.Wait().value_or(-1);
}

// Every function has a button of its own on the picture, and the button shows something
// other than the background around it.
void ExpectWorkingLauncher(const std::string& folder) {
  // Set up before the reads so that a message box raised by loading is recorded.
  qor::test::MessageCapture boxes;
  const qor::LauncherPictureRead read = qor::LauncherPicture::ReadFromFolder(folder);
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(read.picture);
  const QImage& image = read.picture->Image();
  qor::LauncherEntryList list;
  ASSERT_EQ(list.LoadLauncherMenu(folder), 1);
  EXPECT_TRUE(boxes.Shown().empty());
  ASSERT_EQ(list.GetSize(), 12);
  for (int i = 0; i < 12; ++i) {
    const LauncherEntry& entry = list.GetAt(i);
    SCOPED_TRACE(entry.title);
    EXPECT_EQ(entry.kind, LauncherEntry::kFunction);
    EXPECT_EQ(entry.functionId, i);
    const LauncherEntry::Rect& r = entry.rect;
    // Loading without a menu file also gives twelve function entries with these ids, but with
    // empty rectangles. These bounds tell a generated menu from those defaults.
    ASSERT_TRUE(0 < r.left && r.left < r.right && r.right < image.width());
    ASSERT_TRUE(0 < r.top && r.top < r.bottom && r.bottom < image.height());
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    EXPECT_EQ(list.HitTestEntry(x, y), i);
    // Compares a pixel 4 inside the left edge with one 2 outside it, at half height.
    EXPECT_NE(image.pixel(r.left + 4, y), image.pixel(r.left - 2, y));
    // The search returns the earliest entry that intersects, so a button overlapping an earlier
    // one would get that one's index. The casts are needed because int does not narrow to int16_t
    // inside braces.
    LauncherEntry::Rect inside{static_cast<int16_t>(r.left + 1), static_cast<int16_t>(r.top + 1),
                               static_cast<int16_t>(r.right - 1),
                               static_cast<int16_t>(r.bottom - 1)};
    EXPECT_EQ(list.FindIntersectingEntry(inside), i);  // no two buttons overlap
  }
}

TEST(DefaultLauncherTest, AFreshFolderGetsAPictureWhoseTwelveButtonsAllWork) {
  qor::test::TempFolder folder;
  ASSERT_EQ(Generate(folder.Path()), 0);
  ExpectWorkingLauncher(folder.Path());
  EXPECT_FALSE(std::filesystem::exists(folder / "program.qor"));
  // The picture and the menu are the only things created.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(DefaultLauncherTest, FilesThatAreThereAreNeverTouched) {
  qor::test::TempFolder folder;
  folder.Write("menu.qor", "own menu");
  // An existing menu does not stop the picture from being made.
  ASSERT_EQ(Generate(folder.Path()), 0);
  EXPECT_EQ(qor::test::ReadBytes(folder / "menu.qor"), "own menu");
  EXPECT_TRUE(qor::LauncherPicture::ReadFromFolder(folder.Path()).picture);

  // Beside a picture of the user's own no menu is made: it would not match.
  qor::test::TempFolder own;
  own.Write("qor.bmp", "own picture");
  // Making nothing because of the user's picture still counts as success.
  ASSERT_EQ(Generate(own.Path()), 0);
  EXPECT_EQ(qor::test::ReadBytes(own / "qor.bmp"), "own picture");
  EXPECT_FALSE(std::filesystem::exists(own / "menu.qor"));
}

// What the launcher there holds is the user's from the first start on.
TEST(DefaultLauncherTest, TheBuildPutsALauncherIntoItsProgramFolder) {
  EXPECT_TRUE(std::filesystem::is_regular_file(QOR_BIN_DIR "/qor.bmp"));
  EXPECT_TRUE(std::filesystem::is_regular_file(QOR_BIN_DIR "/menu.qor"));
}

TEST(DefaultLauncherTest, AFolderThatCannotBeWrittenFails) {
  // The generator does not create the missing folder but reports failure.
  EXPECT_NE(Generate("/nonexistent/folder"), 0);
}

}  // namespace
