// A settings write killed between its temporary copy and the rename leaves the copy behind;
// a later write takes it away once it is ten minutes old, and never a younger one.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/profile_string.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::TempFolder;

void Age(const std::string& path, std::time_t seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  const timeval times[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

TEST(ProfileTemporaryTest, ACopyLeftByAKilledWriterGoesOnceItIsTenMinutesOld) {
  TempFolder folder;
  const std::string settings = folder / "qor.ini";
  ASSERT_TRUE(WriteProfileString("Mail", "Left", "1", settings));
  const std::string left = folder.Write("qor.ini.tmp", "[Mail]\r\nLe");

  Age(left, 9 * 60);
  ASSERT_TRUE(WriteProfileString("Mail", "Left", "2", settings));
  EXPECT_EQ(TempFolder::Read(left), "[Mail]\r\nLe");  // may still be another writer's

  Age(left, 11 * 60);
  ASSERT_TRUE(WriteProfileString("Mail", "Left", "3", settings));
  EXPECT_EQ(ReadProfileString("Mail", "Left", "", settings), "3");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "qor.ini");
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace qor
