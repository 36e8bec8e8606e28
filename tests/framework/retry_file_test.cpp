/*
 * Exercises opening files when the folder is missing or another process holds the file, both
 * through CRetryFile and through the two free functions on a SharedFile. Each test works in its
 * own temporary folder, and error codes start at -1 so that an open which never sets one is
 * noticed. For the sharing cases, Hold has a child process take the file first, and the open under
 * test runs against that real conflict.
 */
#include "framework/retry_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/paths.h"
#include "platform/win32_error.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::ChildProcess;
using test::TempFolder;

constexpr unsigned kReader = kModeRead | kShareDenyWrite;
constexpr unsigned kRewrite = kModeCreate | kModeWrite | kShareExclusive;
// Adds one flag to kRewrite, so it still creates a missing file and still asks for exclusive use.
constexpr unsigned kAppend = kRewrite | kModeNoTruncate;

TEST(OpenWithRetryTest, CreatesOneMissingFolderLevel) {
  TempFolder net;
  CRetryFile body;
  int error = -1;
  ASSERT_TRUE(body.Open(net / "007/rcv0001.txt", kRewrite, &error));
  EXPECT_EQ(error, kErrorNone);
  ASSERT_TRUE(body.Write("本文"));
  body.Close();
  EXPECT_EQ(TempFolder::Read(net / "007/rcv0001.txt"), "本文");

  // Two levels are missing here, 008 and 008/sch, so the open fails and must not leave 008 behind.
  SharedFile deep;
  EXPECT_FALSE(OpenWithRetry(deep, net / "008/sch/schlst.qor", kAppend, &error));
  EXPECT_EQ(error, kErrorPathNotFound);
  EXPECT_FALSE(FileExists(net / "008"));  // no parents
}

TEST(OpenWithRetryTest, OnlyCreatingOpensMakeFolders) {
  TempFolder net;
  const struct {
    bool noFolder;
    unsigned flags;
  } cases[] = {{false, kReader}, {false, kModeReadWrite | kShareExclusive},
               {true, kRewrite}, {true, kAppend}};
  // The cases share one path, so a case that made 009 would also change the outcome of the later
  // ones.
  for (const auto& c : cases) {
    SharedFile file;
    int error = -1;
    const std::string path = net / "009/sndnum.qor";
    EXPECT_FALSE(c.noFolder ? OpenWithRetryNoFolder(file, path, c.flags, &error)
                            : OpenWithRetry(file, path, c.flags, &error));
    EXPECT_EQ(error, kErrorPathNotFound) << c.flags;
    EXPECT_FALSE(FileExists(net / "009")) << c.flags;
  }
  // With the folder present, the reading flags report a missing file instead of a missing path.
  // The NoFolder form still creates files; it only withholds the folder.
  SharedFile file;
  int error = -1;
  EXPECT_FALSE(OpenWithRetryNoFolder(file, net / "missing.qor", kReader, &error));
  EXPECT_EQ(error, kErrorFileNotFound);
  EXPECT_FALSE(OpenWithRetry(file, net / "missing.qor", kReader, &error));
  EXPECT_EQ(error, kErrorFileNotFound);
  EXPECT_TRUE(OpenWithRetryNoFolder(file, net / "new.qor", kRewrite, &error));
  EXPECT_EQ(error, kErrorNone);
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. The
// caller keeps the returned process for as long as it needs the file held.
std::unique_ptr<ChildProcess> Hold(const std::string& path, unsigned flags) {
  bool held = false;
  auto holder = test::HoldFile(path, flags, &held);
  EXPECT_TRUE(held) << path << " flags " << flags;
  return holder;
}

TEST(OpenWithRetryTest, WaitsForAnotherProgramToReleaseTheFile) {
  TempFolder net;
  const std::string path = net.Write("rcvlst.qor", "records");
  for (bool noFolder : {false, true}) {
    auto holder = Hold(path, kModeReadWrite | kShareExclusive);
    SharedFile file;
    int error = -1;
    // A single plain open has to fail first; otherwise the success below would not show that the
    // retries waited.
    ASSERT_FALSE(file.Open(path, kReader, &error));
    ASSERT_EQ(error, kErrorSharingViolation);
    // The holder lets go while the retries are still running.
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      holder->CloseStdin();
    });
    const bool opened = noFolder ? OpenWithRetryNoFolder(file, path, kReader, &error)
                                 : OpenWithRetry(file, path, kReader, &error);
    // Joined before the ASSERT below, which leaves the test on failure: destroying a thread that
    // is still joinable would terminate the whole test program.
    release.join();
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(error, kErrorNone);
    std::string bytes;
    EXPECT_TRUE(file.ReadAll(&bytes));
    EXPECT_EQ(bytes, "records");
    EXPECT_EQ(holder->Wait(), 0);
  }
}

TEST(OpenWithRetryTest, GivesUpWithTheSharingViolationWhileTheFileStaysHeld) {
  TempFolder net;
  const std::string path = net.Write("sndlst.qor", "records");
  // The holder reads and denies writing, which conflicts with kAppend. It lives to the end of the
  // test, so no retry can succeed.
  auto holder = Hold(path, kReader);
  CRetryFile file;
  int error = -1;
  EXPECT_FALSE(file.Open(path, kAppend, &error));
  EXPECT_EQ(error, kErrorSharingViolation);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(TempFolder::Read(path), "records");
}

}  // namespace
}  // namespace qor
