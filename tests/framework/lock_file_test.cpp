/*
 * Runs CLockFile against real files in temporary folders: taking a lock, releasing it, failing at
 * either, and clearing a lock left by an earlier holder. A taken lock holds the locker's text and
 * then a creator line of host, pid and start time, which the tests compare byte for byte.
 * MessageCapture collects what the user would be told, so an empty list is part of success. The
 * parameterised test writes a lock, sets its age through the modification time and expects a
 * takeover or an untouched file.
 */
#include "framework/lock_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/network_folder.h"
#include "platform/paths.h"
#include "platform/process_info.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::ChildProcess;
using test::MessageCapture;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LockFileTest, EightProgramsTakeTurns) {
  TempFolder net;
  const std::string lock = net / "bbs/bbslst.loc";
  net.Write("bbs/bbslst.qor", "");
  std::vector<std::unique_ptr<ChildProcess>> racers;
  for (int i = 1; i <= 8; ++i) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", i);
    racers.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
        QOR_TEST_BIN_DIR "/qor_lock_racer", lock, net / "bbs/holder", "40", text,
        net / "start"}));
    ASSERT_TRUE(racers.back()->Started());
  }
  // The start file appears after all eight racers are running, so that none gets a head start from
  // being launched first.
  net.Write("start", "");
  for (auto& racer : racers) EXPECT_EQ(racer->Wait(), 0);  // 1 would be an overlap
  EXPECT_FALSE(FileExists(lock));
}

// What a lock of this process holds after the locker's text.
std::string OwnCreatorLine() {
  const ProcessIdentity self = CurrentProcess();
  return HostName() + " " + std::to_string(self.pid) + " " + std::to_string(self.startTime) +
         "\r\n";
}

TEST(LockFileTest, HoldsTheLockersTextAndGoesAwayOnRelease) {
  TempFolder net;
  SetNetworkFolder(net.Path());
  MessageCapture messages;
  CLockFile lock;
  // The test makes no 007 folder beforehand, so acquiring has to cope with one missing level;
  // CreationFailure covers two.
  ASSERT_TRUE(lock.AcquireLockFile(net / "007/rcvlst.loc", "007"));
  EXPECT_EQ(lock.LockPath(), net / "007/rcvlst.loc");
  EXPECT_EQ(lock.Folder(), net / "007");
  // Peers read the user text at the start; the creator line follows.
  EXPECT_EQ(TempFolder::Read(net / "007/rcvlst.loc"), "007\r\n" + OwnCreatorLine());
  EXPECT_EQ(test::FileMode(net / "007/rcvlst.loc"), kSharedFileMode);
  EXPECT_TRUE(lock.ReleaseLockFile());
  EXPECT_FALSE(FileExists(net / "007/rcvlst.loc"));

  CLockFile group;
  // An empty user text still gets its line end, which keeps the creator on the second line.
  ASSERT_TRUE(group.AcquireLockFile(net / "007/grplst.loc", ""));
  EXPECT_TRUE(FileExists(net / "007/grplst.loc"));
  EXPECT_EQ(TempFolder::Read(net / "007/grplst.loc"), "\r\n" + OwnCreatorLine());
  std::remove((net / "007/grplst.loc").c_str());  // someone else already deleted it
  EXPECT_TRUE(group.ReleaseLockFile());
  EXPECT_THAT(messages.Texts(), IsEmpty());
  SetNetworkFolder("");
}

TEST(LockFileTest, ALockThatStaysIsTimeOver) {
  TempFolder net;
  const std::string path = net.Write("bbs/bbslst.loc", "002");
  MessageCapture messages;
  CLockFile lock;
  // The lock is fresh and names no creator, so it is under the ten-minute limit and has to be
  // respected.
  EXPECT_FALSE(lock.AcquireLockFile(path, "001"));
  EXPECT_THAT(messages.Texts(), ElementsAre(path + " タイムオーバ！！"));
  EXPECT_EQ(TempFolder::Read(path), "002");
}

TEST(LockFileTest, CreationFailure) {
  TempFolder net;
  MessageCapture messages;
  CLockFile lock;
  EXPECT_FALSE(lock.AcquireLockFile(net / "a/b/rcvlst.loc", "001"));  // no folder, no parent
  EXPECT_THAT(messages.Texts(), ElementsAre("ロックファイルの作成に失敗しました！！"));
}

TEST(LockFileTest, ReleaseFailureNamesTheCode) {
  TempFolder net;
  MessageCapture messages;
  CLockFile lock;
  ASSERT_TRUE(lock.AcquireLockFile(net / "sndlst.loc", "003"));
  // A waiter looking at the lock does not keep it from going.
  {
    bool held = false;
    // The holder lives until the end of this block, so the release below happens while the file is
    // open elsewhere.
    auto holder = test::HoldFile(net / "sndlst.loc", 0x20, &held);
    ASSERT_TRUE(held);
    EXPECT_TRUE(lock.ReleaseLockFile());
  }
  ASSERT_TRUE(lock.AcquireLockFile(net / "sndlst.loc", "003"));
  std::filesystem::remove(net / "sndlst.loc");
  // A folder in place of the lock makes the deletion fail. It is empty, and std::remove would
  // delete an empty folder on POSIX, so the last check demands a release that leaves folders
  // alone.
  std::filesystem::create_directory(net / "sndlst.loc");
  EXPECT_FALSE(lock.ReleaseLockFile());
  EXPECT_THAT(messages.Texts(),
              ElementsAre(net / "sndlst.loc" + " ロックファイルの削除に失敗しました：5"));
  EXPECT_TRUE(IsFolderEntry(net / "sndlst.loc"));
}

// The pid of a process that has ended.
int EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  // Reaping the child matters: until then it stays a zombie whose pid still exists.
  waitpid(child, nullptr, 0);
  return child;
}

struct LeftLockCase {
  const char* name;
  // A function, so that pids and start times are taken when the test runs, not when the cases are
  // registered.
  std::function<std::string()> contents;
  int ageMinutes;
  bool removed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LeftLockCase.
void PrintTo(const LeftLockCase& lockCase, std::ostream* out) { *out << lockCase.name; }

class LeftLockTest : public ::testing::TestWithParam<LeftLockCase> {};

// A lock is removed only when its creator is known to be gone: a process of this host that
// has ended, or a lock of another host (or naming none) older than ten minutes.
TEST_P(LeftLockTest, IsRemovedOnlyWhenItsCreatorIsGone) {
  TempFolder net;
  SetNetworkFolder(net.Path());
  // Called once and kept: a second call could fork again and name another pid, and the text is
  // compared at the end.
  const std::string before = GetParam().contents();
  const std::string path = net.Write("bbs/bbslst.loc", before);
  // Must follow the write, which would set the time to now again.
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() -
                std::chrono::minutes(GetParam().ageMinutes));
  MessageCapture messages;
  CLockFile lock;
  EXPECT_EQ(lock.AcquireLockFile(path, "001"), GetParam().removed);
  if (GetParam().removed) {
    EXPECT_THAT(messages.Texts(), IsEmpty());
    EXPECT_EQ(TempFolder::Read(path), "001\r\n" + OwnCreatorLine());
    EXPECT_TRUE(lock.ReleaseLockFile());
  } else {
    EXPECT_THAT(messages.Texts(), ElementsAre(path + " タイムオーバ！！"));
    EXPECT_EQ(TempFolder::Read(path), before);
  }
  SetNetworkFolder("");
}

// Same creator format as OwnCreatorLine; pid 4321 and start time 77 give "002", then the host
// name, 4321 and 77 on the second line.
std::string LocalCreator(int pid, std::uint64_t startTime) {
  return "002\r\n" + HostName() + " " + std::to_string(pid) + " " + std::to_string(startTime) +
         "\r\n";
}

// For a local creator life decides, not age: the live one keeps its lock at 30 minutes, the ended
// one loses it at 0. For the others 9 minutes stays and 11 goes.
INSTANTIATE_TEST_SUITE_P(
    Locks, LeftLockTest,
    ::testing::Values(
        LeftLockCase{"EndedLocalProcess", [] { return LocalCreator(EndedProcessId(), 0); }, 0,
                     true},
        LeftLockCase{"LiveLocalProcess",
                     [] { return LocalCreator(CurrentProcess().pid, CurrentProcess().startTime); },
                     30, false},
        LeftLockCase{"LocalIdTakenByALaterProcess",
                     [] {
                       // The pid is alive, but the start time differs by one, so the recorded
                       // creator counts as ended.
                       return LocalCreator(CurrentProcess().pid, CurrentProcess().startTime + 1);
                     },
                     0, true},
        LeftLockCase{"OtherHostRecent", [] { return std::string("002\r\nelsewhere 1 1\r\n"); },
                     9, false},
        LeftLockCase{"OtherHostOld", [] { return std::string("002\r\nelsewhere 1 1\r\n"); },
                     11, true},
        LeftLockCase{"EmptyRecent", [] { return std::string(); }, 0, false},
        LeftLockCase{"EmptyOld", [] { return std::string(); }, 11, true},
        LeftLockCase{"PeersUserTextOld", [] { return std::string("002"); }, 11, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor
