#include "platform/shared_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/paths.h"
#include "platform/win32_error.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/unprivileged_call.h"

namespace qor {
namespace {

using test::ChildProcess;
using test::TempFolder;

constexpr unsigned kReader = kModeRead | kShareDenyWrite;        // 0x20
constexpr unsigned kExclusive = kModeReadWrite | kShareExclusive;  // 0x12
constexpr unsigned kRewrite = kModeCreate | kModeWrite | kShareExclusive;  // 0x1011
// Differs from kRewrite only by kModeNoTruncate, so existing content survives the open.
constexpr unsigned kAppend = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;

// A second process holding path with the given flags until it is destroyed.
std::unique_ptr<ChildProcess> Hold(const std::string& path, unsigned flags) {
  bool held = false;
  // HoldFile waits for the helper's "held" line, so the conflict is already in place when this
  // returns.
  auto holder = test::HoldFile(path, flags, &held);
  EXPECT_TRUE(held) << path << " flags " << flags;
  return holder;
}

int OpenError(const std::string& path, unsigned flags) {
  SharedFile file;
  // A failing Open that leaves the code unset shows up as -1, which is none of the expected codes.
  int error = -1;
  return file.Open(path, flags, &error) ? kErrorNone : error;
}

TEST(SharedFileTest, ShareModesAcrossProcesses) {
  TempFolder folder;
  const std::string path = folder.Write("list.qor", "content");
  struct Case {
    unsigned held;
    unsigned tried;
    int expected;
  } cases[] = {
      {kReader, kReader, kErrorNone},  // several readers at once
      {kReader, kExclusive, kErrorSharingViolation},
      {kExclusive, kReader, kErrorSharingViolation},
      {kExclusive, kExclusive, kErrorSharingViolation},
      {kReader, kModeWrite | kShareExclusive, kErrorSharingViolation},
      {kExclusive, kAppend, kErrorSharingViolation},
  };
  for (const Case& c : cases) {
    // Lives for one round only: its destructor kills the helper and waits for it, so the next case
    // starts with an unheld file.
    auto holder = Hold(path, c.held);
    EXPECT_EQ(OpenError(path, c.tried), c.expected) << "held " << c.held << " tried " << c.tried;
  }
  // Once the holder is gone the file opens again.
  EXPECT_EQ(OpenError(path, kExclusive), kErrorNone);
}

TEST(SharedFileTest, CreateAgainstHeldFileKeepsContent) {
  TempFolder folder;
  const std::string path = folder.Write("rcvlst.qor", "precious records");
  for (unsigned held : {kReader, kExclusive}) {
    auto holder = Hold(path, held);
    EXPECT_EQ(OpenError(path, kRewrite), kErrorSharingViolation);
    // The share check has to come before the truncation. Cutting the file first and then reporting
    // the violation would pass the line above but lose the records.
    EXPECT_EQ(TempFolder::Read(path), "precious records");
  }
  SharedFile file;
  ASSERT_TRUE(file.Open(path, kRewrite));
  EXPECT_EQ(file.Length(), 0);  // unheld, create truncates
}

TEST(SharedFileTest, DeleteAndRenameOfHeldFileFail) {
  TempFolder folder;
  const std::string path = folder.Write("bbslst.loc", "001");
  for (unsigned held : {kReader, kExclusive}) {
    auto holder = Hold(path, held);
    int error = 0;
    EXPECT_FALSE(DeleteSharedFile(path, &error));
    EXPECT_EQ(error, kErrorSharingViolation);
    EXPECT_FALSE(RenameSharedFile(path, folder / "moved", &error));
    EXPECT_EQ(error, kErrorSharingViolation);
    EXPECT_TRUE(FileExists(path));
  }
  int error = 0;
  EXPECT_TRUE(RenameSharedFile(path, folder / "moved", &error)) << error;
  EXPECT_TRUE(DeleteSharedFile(folder / "moved", &error)) << error;
  // The name is gone after the first delete, so a second one must report that rather than succeed.
  EXPECT_FALSE(DeleteSharedFile(folder / "moved", &error));
  EXPECT_EQ(error, kErrorFileNotFound);
}

// The operation's result (a Win32 code) in a child that, when the test runs as root (as CI
// does), is the ordinary user nobody, for whom a read-only file cannot be opened for writing;
// -1 when it could not run.
int AsOrdinaryUser(const std::function<int()>& operation) {
  const std::string code = test::CallUnprivileged([&] { return std::to_string(operation()); });
  return code == "child failed" ? -1 : std::stoi(code);
}

// A read-only file that another program holds (with a read lock or a write lock) is neither
// deleted nor renamed by an ordinary user, who cannot take the write lock a removal holds:
// 32, and the file stays; once nobody holds it, the same user removes it.
TEST(SharedFileTest, ReadOnlyHeldFileIsNeitherDeletedNorRenamedByAnOrdinaryUser) {
  TempFolder folder;
  chmod(folder.Path().c_str(), 0777);  // the user may remove names in the folder
  const std::string path = folder.Write("rcv0001.txt", "read only");
  chmod(path.c_str(), 0444);
  const auto remove = [&] {
    int error = 0;
    return DeleteSharedFile(path, &error) ? kErrorNone : error;
  };
  const auto rename = [&] {
    int error = 0;
    return RenameSharedFile(path, folder / "moved", &error) ? kErrorNone : error;
  };
  // The child cannot write the file: the removal has to find the holder without a write lock.
  ASSERT_EQ(AsOrdinaryUser([&] { return access(path.c_str(), W_OK) == 0 ? 1 : 0; }), 0);
  for (unsigned held : {kReader, kExclusive}) {
    SCOPED_TRACE(held);
    auto holder = Hold(path, held);
    EXPECT_EQ(AsOrdinaryUser(remove), kErrorSharingViolation);
    EXPECT_EQ(AsOrdinaryUser(rename), kErrorSharingViolation);
    EXPECT_EQ(TempFolder::Read(path), "read only");
    EXPECT_FALSE(FileExists(folder / "moved"));
  }
  EXPECT_EQ(AsOrdinaryUser(rename), kErrorNone);
  EXPECT_TRUE(FileExists(folder / "moved"));
  EXPECT_EQ(AsOrdinaryUser([&] { return DeleteSharedFile(folder / "moved") ? 0 : 1; }), 0);
  EXPECT_FALSE(FileExists(folder / "moved"));
}

TEST(SharedFileTest, RenameNeverReplacesTarget) {
  TempFolder folder;
  const std::string from = folder.Write("a", "a");
  const std::string to = folder.Write("b", "b");
  int error = 0;
  EXPECT_FALSE(RenameSharedFile(from, to, &error));
  EXPECT_EQ(error, kErrorAlreadyExists);
  // Both files are read back, because a refused rename must leave the source as well as the target
  // untouched.
  EXPECT_EQ(TempFolder::Read(to), "b");
  EXPECT_EQ(TempFolder::Read(from), "a");
}

TEST(SharedFileTest, CreateNewNeverReplaces) {
  TempFolder folder;
  const std::string path = folder.Write("rcvlst.loc", "002");
  // kRewrite alone would empty the existing file; with kModeCreateNew added, its presence is an
  // error and the content stays.
  constexpr unsigned kCreateNew = kRewrite | kModeCreateNew;
  EXPECT_EQ(OpenError(path, kCreateNew), kErrorFileExists);
  EXPECT_EQ(TempFolder::Read(path), "002");
  EXPECT_EQ(OpenError(folder / "fresh.loc", kCreateNew), kErrorNone);
}

TEST(SharedFileTest, ErrorCodes) {
  TempFolder folder;
  const std::string file = folder.Write("plain", "x");
  mkdir((folder / "dir").c_str(), 0777);
  mkfifo((folder / "fifo").c_str(), 0666);
  // A missing last component gives kErrorFileNotFound, while a missing or unusable folder before
  // it gives kErrorPathNotFound, even when the flags ask for creation.
  struct Case {
    std::string path;
    unsigned flags;
    int expected;
  } cases[] = {
      {folder / "missing", kReader, kErrorFileNotFound},
      {folder / "missing", kExclusive, kErrorFileNotFound},
      {folder / "nofolder/file", kReader, kErrorPathNotFound},
      {folder / "nofolder/file", kRewrite, kErrorPathNotFound},
      {folder / "a/b/file", kRewrite, kErrorPathNotFound},
      {file + "/below", kReader, kErrorPathNotFound},  // a file where a folder should be
      {"", kReader, kErrorPathNotFound},
      {folder / "dir", kReader, kErrorAccessDenied},  // a folder is not a file
      {folder / "dir", kExclusive, kErrorAccessDenied},
      {folder / "fifo", kReader, kErrorAccessDenied},  // must not hang
  };
  for (const Case& c : cases) EXPECT_EQ(OpenError(c.path, c.flags), c.expected) << c.path;
  int error = 0;
  EXPECT_FALSE(DeleteSharedFile(folder / "nofolder/file", &error));
  EXPECT_EQ(error, kErrorPathNotFound);
}

// A compaction replaces the list by a rename while a writer keeps trying to append. Every
// append must land in the file that the path names, never in the replaced one.
TEST(SharedFileTest, ReplacedFileIsNotWrittenThroughStaleDescriptor) {
  TempFolder folder;
  const std::string path = folder.Write("sndlst.qor", "");
  const std::string temp = folder / "sndlst.sav";
  constexpr int kAppends = 15000;
  std::atomic<bool> done{false};

  // The compactor keeps the old file open exclusively from before the read until after the
  // replacement. The risk is an appender that opened the old file just before the swap and gets
  // its hold just after it: its write would go to a file that no longer has a name.
  std::thread compactor([&] {
    while (!done) {
      SharedFile list;
      // Fails while the appender has the file; retrying through the loop condition also lets the
      // thread stop once done is set.
      if (!list.Open(path, kExclusive)) continue;
      std::string kept;
      ASSERT_TRUE(list.ReadAll(&kept));
      SharedFile copy;
      ASSERT_TRUE(copy.Open(temp, kRewrite));
      ASSERT_TRUE(copy.Write(kept));
      // The copy is finished and closed before it takes over the name, while list stays open until
      // the end of the round.
      copy.Close();
      ASSERT_TRUE(ReplaceFileAtomically(temp, path));
    }
  });
  for (int i = 0; i < kAppends; ++i) {
    // Opened anew for each append and released at the end of the round, which gives the compactor
    // its chances to swap the file in between.
    SharedFile list;
    int error = 0;
    while (!list.Open(path, kAppend, &error)) ASSERT_EQ(error, kErrorSharingViolation);
    // kAppend only keeps the content, so the position is moved to the end before writing.
    ASSERT_TRUE(list.SeekToEnd());
    ASSERT_TRUE(list.Write("x"));
  }
  done = true;
  compactor.join();
  // One append lost to a replaced file would leave fewer than 15000 characters.
  EXPECT_EQ(TempFolder::Read(path), std::string(kAppends, 'x'));
}

TEST(SharedFileTest, TextModeWritesCrLf) {
  TempFolder folder;
  SharedFile file;
  ASSERT_TRUE(file.Open(folder / "dest.qor", kRewrite | kTypeText));
  ASSERT_TRUE(file.Write("一\n二\n"));
  // Closed first so that the finished file is read back.
  file.Close();
  EXPECT_EQ(TempFolder::Read(folder / "dest.qor"), "一\r\n二\r\n");
}

}  // namespace
}  // namespace qor
