/*
 * Checks the path helpers and the lookup of the program's folders against expected results. The
 * path tests need no file to exist and expect an empty string for input that has no valid answer.
 * The folder test builds a real tree under the temporary directory and steers the lookups through
 * environment variables, so its steps depend on their order.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/folders.h"

namespace {

// Both separators count, even mixed in one name. A last part of . or .. gives an empty string, so
// joining the result to a folder cannot lead to its parent.
TEST(PathsTest, LastComponentOfSharedNames) {
  struct Case {
    const char* name;
    const char* last;
  } cases[] = {
      {"C:\\work\\report.doc", "report.doc"}, {"/net/001/att0001.txt", "att0001.txt"},
      {"..\\x", "x"},  {"../x", "x"},          {"mixed/dir\\file", "file"},
      {"plain", "plain"}, {"", ""},            {".", ""},
      {"..", ""},      {"dir\\..", ""},         {"dir/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(qor::LastPathComponent(c.name), c.last) << c.name;
}

TEST(PathsTest, FoldersAndExtensions) {
  EXPECT_EQ(qor::FolderOf("/net/001/rcvlst.qor"), "/net/001");
  EXPECT_EQ(qor::FolderWithSeparator("/net/001/rcvlst.qor"), "/net/001/");
  EXPECT_EQ(qor::FolderOf("rcvlst.qor"), "");
  EXPECT_EQ(qor::ExtensionOf("C:\\a.b\\report.doc"), ".doc");
  // The dot in the folder name does not count; only the last component is searched, and there the
  // last dot decides.
  EXPECT_EQ(qor::ExtensionOf("/x.y/README"), "");
  EXPECT_EQ(qor::ExtensionOf("archive.tar.gz"), ".gz");
}

TEST(PathsTest, UserFoldersAreThreeDigits) {
  EXPECT_EQ(qor::UserFolderPath("/net", 7), "/net/007");
  EXPECT_EQ(qor::UserFolderPath("/net/", 0), "/net/000");
  // Numbers from 0 to 999 fit three digits; others give no path at all instead of a longer or
  // signed folder name.
  EXPECT_EQ(qor::UserFolderPath("/net", 1000), "");
  EXPECT_EQ(qor::UserFolderPath("/net", -1), "");
  EXPECT_EQ(qor::UserFolderPath("", 1), "");
  EXPECT_EQ(qor::UserFolderPath("", std::string_view("001")), "");
  EXPECT_EQ(qor::UserFolderText(7), "007");
  EXPECT_EQ(qor::UserFolderText(1000), "");
  EXPECT_EQ(qor::UserFolderPath("/net", std::string_view("123")), "/net/123");
  // Text must be exactly three digits. "../" has the right length but would lead out of /net.
  for (const char* bad : {"12", "1234", "../", "0a1", ""}) {
    EXPECT_EQ(qor::UserFolderPath("/net", std::string_view(bad)), "") << bad;
  }
}

TEST(FoldersTest, EnvironmentOverridesAndRuntimeMode) {
  auto dir = std::filesystem::temp_directory_path() / ("qor-folders-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  setenv("QOR_WINDIR", (dir / "win/").c_str(), 1);
  setenv("QOR_RUNDIR", (dir / "run").c_str(), 1);
  std::filesystem::create_directories(dir);
  // The variable was set with a trailing slash, which the result drops.
  EXPECT_EQ(qor::MachineSettingsFolder(), (dir / "win").string());
  EXPECT_EQ(qor::RuntimeFolder(), (dir / "run").string());
  auto perms = std::filesystem::status(dir / "run").permissions();
  // Only dir was created above, so RuntimeFolder made run itself, open to its owner alone.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  // Somebody else's folder, a planted link or a file is never used.
  std::filesystem::create_directories(dir / "real");
  std::filesystem::create_directory_symlink(dir / "real", dir / "link");
  std::ofstream(dir / "file") << "x";
  for (const char* planted : {"link", "file"}) {
    setenv("QOR_RUNDIR", (dir / planted).c_str(), 1);
    EXPECT_EQ(qor::RuntimeFolder(), "") << planted;
  }
  // Giving a folder to another user takes root, so the case of a foreign owner is left out for
  // other users.
  if (getuid() == 0) {
    std::filesystem::create_directories(dir / "foreign");
    ASSERT_EQ(chown((dir / "foreign").c_str(), 65534, 65534), 0);
    setenv("QOR_RUNDIR", (dir / "foreign").c_str(), 1);
    EXPECT_EQ(qor::RuntimeFolder(), "");
  }
  unsetenv("QOR_RUNDIR");
  unsetenv("QOR_WINDIR");
  // With QOR_WINDIR unset, the settings folder is looked for below XDG_CONFIG_HOME.
  setenv("XDG_CONFIG_HOME", (dir / "cfg").c_str(), 1);
  EXPECT_EQ(qor::MachineSettingsFolder(), (dir / "cfg" / "moruka").string());
  EXPECT_FALSE(qor::ProgramFolder().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
