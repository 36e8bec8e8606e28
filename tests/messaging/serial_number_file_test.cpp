/*
 * Runs SerialNumberFile against real files in temporary folders, checking both the returned number
 * and the bytes left on disk. A successful call stores the next value and returns it, so the file
 * carries the count between calls. A result of 0 means that no number could be had; the last tests
 * provoke it with a held file, a read-only file and a folder in the file's place.
 */
#include "framework/serial_number_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "messaging/support/mail_test_support.h"

namespace qor {
namespace {

using test::CounterBytes;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct StoredValueCase {
  const char* name;
  std::string stored;
  int16_t expected;
};

// Stored 9998 still gives 9999, while 9999, 12000 and -5 restart at 1, which keeps 0 free to
// signal failure. The one-byte file holds 7 but gives 1, not 8, because a value needs both bytes.
TEST(SerialNumberFileTest, HandsOutTheStoredValuePlusOneAndWrapsAfter9999) {
  const StoredValueCase cases[] = {
      {"one", CounterBytes(1), 2},         {"zero", CounterBytes(0), 1},
      {"9998", CounterBytes(9998), 9999},  {"9999", CounterBytes(9999), 1},
      {"above limit", CounterBytes(12000), 1}, {"negative", CounterBytes(-5), 1},
      {"short file", std::string(1, '\x07'), 1}, {"empty file", std::string(), 1},
  };
  for (const StoredValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteBytes(folder / "rcvnum.qor", c.stored);
    SerialNumberFile counter;
    EXPECT_EQ(counter.NextCounterValue(folder / "rcvnum.qor"), c.expected);
    EXPECT_EQ(counter.Number(), c.expected);
    EXPECT_EQ(counter.Path(), folder / "rcvnum.qor");
    EXPECT_EQ(ReadBytes(folder / "rcvnum.qor"), CounterBytes(c.expected));
  }
}

TEST(SerialNumberFileTest, MissingFileIsCreatedHoldingOneThenCountsOn) {
  TempFolder folder;
  SerialNumberFile counter;
  EXPECT_EQ(counter.NextCounterValue(folder / "sndnum.qor"), 1);
  EXPECT_EQ(ReadBytes(folder / "sndnum.qor"), CounterBytes(1));
  EXPECT_EQ(counter.NextCounterValue(folder / "sndnum.qor"), 2);
  EXPECT_EQ(ReadBytes(folder / "sndnum.qor"), CounterBytes(2));
  // One object serves several counters, one call after the other.
  EXPECT_EQ(counter.NextCounterValue(folder / "filnum.qor"), 1);
  EXPECT_EQ(counter.Path(), folder / "filnum.qor");
}

TEST(SerialNumberFileTest, MissingFolderIsCreatedWithTheFile) {
  TempFolder net;
  SerialNumberFile counter;
  EXPECT_EQ(counter.NextCounterValue(net / "004/rcvnum.qor"), 1);
  EXPECT_EQ(ReadBytes(net / "004/rcvnum.qor"), CounterBytes(1));
}

TEST(SerialNumberFileTest, FileHeldByAnotherProgramForAllRetriesYieldsZeroAndKeepsItsValue) {
  TempFolder folder;
  WriteBytes(folder / "rcvnum.qor", CounterBytes(41));
  bool held = false;
  auto holder = test::HoldFile(folder / "rcvnum.qor", 0x12, &held);
  ASSERT_TRUE(held);
  SerialNumberFile counter;
  EXPECT_EQ(counter.NextCounterValue(folder / "rcvnum.qor"), 0);
  EXPECT_EQ(counter.Number(), 0);
  // Waiting for the holder to exit ensures that the hold is over before the next call. That call
  // gives 41 + 1 = 42, so the failed one used up no number.
  holder->CloseStdin();
  EXPECT_EQ(holder->Wait(), 0);
  EXPECT_EQ(ReadBytes(folder / "rcvnum.qor"), CounterBytes(41));
  EXPECT_EQ(counter.NextCounterValue(folder / "rcvnum.qor"), 42);
}

// Runs the call in a child process without root's override of file modes.
int16_t NextValueAsUnprivileged(const std::string& path) {
  pid_t pid = fork();
  if (pid == 0) {
    // The group changes first, because a process that has given up root may no longer change it.
    // Code 255 keeps a failed switch apart from the expected 0.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
    SerialNumberFile counter;
    // An exit status keeps only eight bits, so the child reports just whether the counter gave 0.
    _exit(counter.NextCounterValue(path) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? static_cast<int16_t>(WEXITSTATUS(status)) : -1;
}

TEST(SerialNumberFileTest, ReadOnlyFileYieldsZeroAndNothingIsCreated) {
  TempFolder folder;
  ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
  WriteBytes(folder / "grpnum.qor", CounterBytes(7));
  ASSERT_EQ(chmod((folder / "grpnum.qor").c_str(), 0444), 0);
  EXPECT_EQ(NextValueAsUnprivileged(folder / "grpnum.qor"), 0) << "expected 0 from the counter";
  EXPECT_EQ(ReadBytes(folder / "grpnum.qor"), CounterBytes(7));
  EXPECT_EQ(test::ListFolder(folder.Path()), std::vector<std::string>{"grpnum.qor"});
}

TEST(SerialNumberFileTest, PathThatIsAFolderYieldsZero) {
  TempFolder folder;
  ASSERT_EQ(mkdir((folder / "bbsnum.qor").c_str(), 0755), 0);
  SerialNumberFile counter;
  EXPECT_EQ(counter.NextCounterValue(folder / "bbsnum.qor"), 0);
}

}  // namespace
}  // namespace qor
