// A whole-file rewrite keeps the old file until the new one is complete: every failure of a
// write, the flush or the rename leaves the old bytes and no temporary file.
#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "platform/network_folder.h"
#include "platform/profile_string.h"
#include "platform/win32_error.h"
#include "support/injected_fault.h"
#include "support/temp_folder.h"
#include "support/unprivileged_call.h"

namespace qor {
namespace {

using test::FaultCall;
using test::FaultError;
using test::InjectedFault;
using test::TempFolder;

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(FileReplacementTest, AFailedWriteFlushOrRenameKeepsTheOldBytesAndLeavesNoTemporary) {
  const struct {
    FaultCall call;
    FaultError error;
  } cases[] = {
      {FaultCall::kWrite, FaultError::kNoSpace},
      {FaultCall::kWrite, FaultError::kIo},
      {FaultCall::kFlush, FaultError::kIo},
      {FaultCall::kRename, FaultError::kIo},
  };
  // Outside the network folder paths are used as written; inside it every call goes
  // through the folder's descriptor.
  for (const bool shared : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.call) * 10 + static_cast<int>(c.error) + (shared ? 100 : 0));
      TempFolder folder;
      const std::string path = folder.Write("bord.qor", "old bytes");
      SetNetworkFolder(shared ? folder.Path() : "");
      {
        InjectedFault fault(path, c.call, c.error);
        int error = kErrorNone;
        EXPECT_FALSE(ReplaceFileWhole(path, "new bytes, longer than the old",
                                      MissingFolder::kFail, &error));
        EXPECT_NE(error, kErrorNone);
      }
      SetNetworkFolder("");
      EXPECT_EQ(TempFolder::Read(path), "old bytes");
      EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"bord.qor"});
    }
  }
}

TEST(FileReplacementTest, ReplacesWholeAndCreatesAMissingFolderOnlyWhenAsked) {
  TempFolder folder;
  const std::string path = folder.Write("dest.qor", "a much longer old list\r\n");
  ASSERT_TRUE(ReplaceFileWhole(path, "short\r\n"));
  EXPECT_EQ(TempFolder::Read(path), "short\r\n");
  EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"dest.qor"});

  int error = kErrorNone;
  EXPECT_FALSE(ReplaceFileWhole(folder / "002/bord.qor", "x", MissingFolder::kFail, &error));
  EXPECT_EQ(error, kErrorPathNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder / "002"));
  ASSERT_TRUE(ReplaceFileWhole(folder / "002/bord.qor", "x", MissingFolder::kCreate));
  EXPECT_EQ(TempFolder::Read(folder / "002/bord.qor"), "x");
  // Never more than one level: a user folder is made, never a path of folders.
  EXPECT_FALSE(ReplaceFileWhole(folder / "a/b/c.qor", "x", MissingFolder::kCreate));
}

// Inside the network folder the new file has the share's mode whatever the umask and the old
// file's mode were; outside it keeps the old file's mode.
TEST(FileReplacementTest, TheNewFileHasTheSharesModeInsideAndTheOldModeOutside) {
  TempFolder net, local;
  SetNetworkFolder(net.Path() + "/");
  const mode_t previous = umask(077);
  const std::string shared = net.Write("001/bord.qor", "old");
  chmod(shared.c_str(), 0600);
  const std::string own = local.Write("export.csv", "old");
  chmod(own.c_str(), 0640);
  EXPECT_TRUE(ReplaceFileWhole(shared, "new"));
  EXPECT_TRUE(ReplaceFileWhole(own, "new"));
  EXPECT_TRUE(ReplaceFileWhole(local / "fresh.csv", "new"));
  umask(previous);
  SetNetworkFolder("");
  EXPECT_EQ(ModeOf(shared), kSharedFileMode);
  EXPECT_EQ(ModeOf(own), 0640u);
  EXPECT_EQ(ModeOf(local / "fresh.csv"), 0600u);
}

// A file that may not be written in place is not replaced either, though the folder would let
// a rename through: a launcher file or an export made read-only stays, and the writer is told.
// Run as an ordinary user, as root may write anything.
TEST(FileReplacementTest, AFileThatMayNotBeWrittenIsNotReplaced) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "inside the network folder" : "outside it");
    TempFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    const std::string path = folder.Write("menu.qor", "old");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    SetNetworkFolder(shared ? folder.Path() : "");
    const std::string result = test::CallUnprivileged([&] {
      int error = kErrorNone;
      const bool replaced = ReplaceFileWhole(path, "new", MissingFolder::kFail, &error);
      return std::string(replaced ? "replaced " : "refused ") + std::to_string(error);
    });
    SetNetworkFolder("");
    EXPECT_EQ(result, "refused 5");
    EXPECT_EQ(TempFolder::Read(path), "old");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"menu.qor"});
  }
}

TEST(FileReplacementTest, AnUncommittedReplacementIsTakenAwayAndTwoAtOnceNeverShareAName) {
  TempFolder folder;
  const std::string path = folder.Write("menu.qor", "old");
  {
    FileReplacement first(path), second(path);
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(second.Create());
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
    EXPECT_TRUE(first.Write("first"));
    EXPECT_TRUE(second.Write("second"));
    EXPECT_TRUE(second.Commit());
  }
  EXPECT_EQ(TempFolder::Read(path), "second");
  EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"menu.qor"});
}

// The settings writer is one of the rewriters: a write that fails keeps every other value.
TEST(FileReplacementTest, ASettingsWriteThatFailsKeepsTheFile) {
  TempFolder folder;
  const std::string settings = folder / "qor.ini";
  ASSERT_TRUE(WriteProfileString("Mail", "Kept", "1", settings));
  const std::string before = TempFolder::Read(settings);
  {
    InjectedFault fault(settings, FaultCall::kWrite, FaultError::kNoSpace);
    EXPECT_FALSE(WriteProfileString("Mail", "Lost", "2", settings));
  }
  EXPECT_EQ(TempFolder::Read(settings), before);
  EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"qor.ini"});
}

// What a writer killed before its rename left is taken away by the next program that
// rewrites the file, once it is ten minutes old: a settings file and any other whole file.
TEST(FileReplacementTest, TemporariesOfKilledWritersGoOnceTheyAreTenMinutesOld) {
  const struct {
    const char* name;
    bool (*rewrite)(const std::string& path);
  } cases[] = {
      {"qor.ini", [](const std::string& path) { return WriteProfileString("Mail", "Left", "1", path); }},
      {"bord.qor", [](const std::string& path) { return ReplaceFileWhole(path, "new"); }},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string name = c.name;
    const std::string target = folder.Write(name, "[Mail]\r\n");
    const std::string old = folder.Write(name + ".4242.0.tmp", "[Ma");
    const std::string young = folder.Write(name + ".4243.7.tmp", "[M");
    const std::string other = folder.Write(name + ".x.tmp", "not ours");
    for (const auto& [path, minutes] : {std::pair{old, 11}, {young, 9}, {other, 60}}) {
      const std::time_t then = std::time(nullptr) - minutes * 60;
      const timespec times[2] = {{then, 0}, {then, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    ASSERT_TRUE(c.rewrite(target)) << name;
    EXPECT_EQ(Names(folder.Path()),
              (std::set<std::string>{name, name + ".4243.7.tmp", name + ".x.tmp"}))
        << name;
  }
}

}  // namespace
}  // namespace qor
