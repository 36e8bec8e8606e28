/*
 * Exercises CLockFile, whose lock is a file that exists while held, with the locker's text in it.
 * One test lets eight processes compete for the same lock; the others use a single lock and
 * compare the return value, the file left on disk and the messages captured. MessageCapture has to
 * exist before the call whose message is checked.
 */
#include "framework/lock_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "support/child_process.h"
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
  // Each racer gets its own text, "001" to "008", and compares it with the lock's content while
  // holding it. With 40 rounds each, the lock changes hands up to 320 times.
  for (int i = 1; i <= 8; ++i) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", i);
    racers.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
        QOR_TEST_BIN_DIR "/qor_lock_racer", lock, net / "bbs/holder", "40", text,
        net / "start"}));
    ASSERT_TRUE(racers.back()->Started());
  }
  // Written only after all eight are launched: they wait for this file, so none can finish its
  // rounds before the others begin.
  net.Write("start", "");
  for (auto& racer : racers) EXPECT_EQ(racer->Wait(), 0);  // 1 would be an overlap
  EXPECT_FALSE(FileExists(lock));
}

TEST(LockFileTest, HoldsTheLockersTextAndGoesAwayOnRelease) {
  TempFolder net;
  MessageCapture messages;
  CLockFile lock;
  // Folder 007 does not exist yet in the fresh folder. Acquiring creates this one missing level,
  // but not two, as the "a/b" case of CreationFailure shows.
  ASSERT_TRUE(lock.AcquireLockFile(net / "007/rcvlst.loc", "007"));
  EXPECT_EQ(lock.LockPath(), net / "007/rcvlst.loc");
  EXPECT_EQ(lock.Folder(), net / "007");
  EXPECT_EQ(TempFolder::Read(net / "007/rcvlst.loc"), "007");
  EXPECT_TRUE(lock.ReleaseLockFile());
  EXPECT_FALSE(FileExists(net / "007/rcvlst.loc"));

  CLockFile group;
  ASSERT_TRUE(group.AcquireLockFile(net / "007/grplst.loc", ""));
  EXPECT_TRUE(FileExists(net / "007/grplst.loc"));
  EXPECT_EQ(TempFolder::Read(net / "007/grplst.loc"), "");
  std::remove((net / "007/grplst.loc").c_str());  // someone else already deleted it
  // A lock file that is already gone counts as released and raises no message.
  EXPECT_TRUE(group.ReleaseLockFile());
  EXPECT_THAT(messages.Texts(), IsEmpty());
}

TEST(LockFileTest, ALockThatStaysIsTimeOver) {
  TempFolder net;
  const std::string path = net.Write("bbs/bbslst.loc", "002");
  MessageCapture messages;
  CLockFile lock;
  EXPECT_FALSE(lock.AcquireLockFile(path, "001"));
  EXPECT_THAT(messages.Texts(), ElementsAre(path + " タイムオーバ！！"));
  // The waiting program gives up without touching the other's lock.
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
  bool held = false;
  auto holder = test::HoldFile(net / "sndlst.loc", 0x20, &held);
  // Without a confirmed hold the release could succeed and the test would prove nothing. The
  // holder stays in scope until the end, so the file is still held during the release.
  ASSERT_TRUE(held);
  EXPECT_FALSE(lock.ReleaseLockFile());
  EXPECT_THAT(messages.Texts(),
              ElementsAre(net / "sndlst.loc" + " ロックファイルの削除に失敗しました：32"));
  EXPECT_TRUE(FileExists(net / "sndlst.loc"));
}

}  // namespace
}  // namespace qor
