/*
 * Checks which paths are started as programs and which are handed to the desktop, using real files
 * with chosen permissions.
 */
#include "main/user_program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qor::UserProgramStart;

TEST(UserProgramStartTest, OnlyAnExecutableWithoutExtensionOrExeIsStartedDirectly) {
  qor::test::TempFolder folder;
  auto file = [&](const std::string& name, mode_t mode) {
    const std::string path = folder.Write(name, "#!/bin/sh\n");
    // chmod sets the mode exactly, whatever the umask left on the new file.
    chmod(path.c_str(), mode);
    return path;
  };
  // A folder usually has execute bits too, and this one even ends in .exe, so it must be told from
  // a regular file.
  std::filesystem::create_directories(folder / "tools.exe");
  // Neither name nor mode decides alone: run.sh is executable but has another extension,
  // notes.txt.exe ends in .exe but has no execute bit.
  const struct {
    std::string path;
    UserProgramStart expected;
  } cases[] = {
      {file("xcalc", 0755), UserProgramStart::kStartDirectly},
      {file("setup.exe", 0700), UserProgramStart::kStartDirectly},
      {file("SETUP2.EXE", 0755), UserProgramStart::kStartDirectly},
      {file("run.sh", 0755), UserProgramStart::kOpenWithDesktop},
      {file("notes.txt", 0644), UserProgramStart::kOpenWithDesktop},
      {file("notes.txt.exe", 0644), UserProgramStart::kOpenWithDesktop},
      {file("plain", 0644), UserProgramStart::kOpenWithDesktop},
      {folder / "tools.exe", UserProgramStart::kOpenWithDesktop},
      {folder / "missing", UserProgramStart::kOpenWithDesktop},
      {"xcalc", UserProgramStart::kOpenWithDesktop},  // relative: depends on the current folder
      {"", UserProgramStart::kOpenWithDesktop},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::ChooseUserProgramStart(c.path), c.expected) << c.path;
  }
}

}  // namespace
