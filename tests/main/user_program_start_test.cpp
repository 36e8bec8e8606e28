/*
 * Checks how a user's command text is turned into a way of starting, a path and a list of
 * arguments. The cases run against real files in a temporary folder, because the choice depends on
 * what exists there and on its mode bits. A text that is opened with the desktop comes back
 * without arguments.
 */
#include "main/user_program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qor::UserProgramStart;
using Args = std::vector<std::string>;

TEST(UserProgramStartTest, AProgramStartsDirectlyWithItsArgumentsAndEverythingElseOpens) {
  qor::test::TempFolder folder;
  // Creates the file and returns its path, so table rows can make their own files. Rows are
  // evaluated from the top, so run.sh already exists when the row with " -x" is tried.
  auto file = [&](const std::string& name, mode_t mode) {
    const std::string path = folder.Write(name, "#!/bin/sh\n");
    chmod(path.c_str(), mode);
    return path;
  };
  // A folder has execute bits and here also the .exe ending, yet it must not count as a program.
  std::filesystem::create_directories(folder / "tools.exe");
  const std::string xcalc = file("xcalc", 0755);
  // The unquoted path with a space must be tried whole, since cutting at the space would look for
  // a file called "my".
  const std::string spaced = file("my tool", 0755);
  const std::string notes = file("my notes.txt", 0644);
  constexpr auto kStart = UserProgramStart::kStartDirectly;
  constexpr auto kOpen = UserProgramStart::kOpenWithDesktop;
  const struct {
    std::string text;
    UserProgramStart how;
    std::string path;
    Args arguments;
  } cases[] = {
      {xcalc, kStart, xcalc, {}},
      {file("setup.exe", 0700), kStart, folder / "setup.exe", {}},
      {file("SETUP2.EXE", 0755), kStart, folder / "SETUP2.EXE", {}},
      {spaced, kStart, spaced, {}},
      {xcalc + " -e top", kStart, xcalc, {"-e", "top"}},
      // Quotes group, and nothing a shell would read in the text does anything.
      {xcalc + "  \"two words\" $HOME;ls `id` *", kStart, xcalc, {"two words", "$HOME;ls", "`id`", "*"}},
      {"\"" + spaced + "\" -x", kStart, spaced, {"-x"}},
      {file("run.sh", 0755), kOpen, folder / "run.sh", {}},
      {file("notes.txt.exe", 0644), kOpen, folder / "notes.txt.exe", {}},
      {file("plain", 0644), kOpen, folder / "plain", {}},
      {notes, kOpen, notes, {}},
      {"\"" + notes + "\"", kOpen, notes, {}},
      {folder / "run.sh" + " -x", kOpen, folder / "run.sh" + " -x", {}},
      {folder / "tools.exe", kOpen, folder / "tools.exe", {}},
      {folder / "missing -x", kOpen, folder / "missing -x", {}},
      {"xcalc -e top", kOpen, "xcalc -e top", {}},  // relative: no PATH search
      {"", kOpen, "", {}},
  };
  for (const auto& c : cases) {
    const qor::UserProgramLaunch launch = qor::ChooseUserProgramStart(c.text);
    EXPECT_EQ(launch.how, c.how) << c.text;
    EXPECT_EQ(launch.path, c.path) << c.text;
    EXPECT_EQ(launch.arguments, c.arguments) << c.text;
  }
}

}  // namespace
