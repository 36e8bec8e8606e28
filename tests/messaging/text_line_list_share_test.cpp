// The caller and destination lists on a share: a rewrite that fails or is killed keeps the
// list, and additions from several programs at once all stay.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "messaging/cp932_texts.h"
#include "messaging/telmemo/common/text_line_list.h"
#include "platform/file_replacement.h"
#include "platform/shared_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/injected_fault.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::ChildProcess;
using test::FaultCall;
using test::FaultError;
using test::InjectedFault;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr char kProgram[] = QOR_TEST_BIN_DIR "/qor_text_lines";

TEST(TextLineListShareTest, ARewriteThatFailsKeepsTheListAndNoTemporaryOfItsOwn) {
  const struct {
    FaultCall call;
    FaultError error;
  } faults[] = {
      {FaultCall::kWrite, FaultError::kNoSpace},
      {FaultCall::kFlush, FaultError::kIo},
      {FaultCall::kRename, FaultError::kIo},
  };
  const std::string before = test::cp932::kKeiri + "\r\n" + test::cp932::kUketsuke + "\r\n";
  for (const auto& fault : faults) {
    SCOPED_TRACE(static_cast<int>(fault.call));
    TempFolder folder;
    const std::string list = folder / "dest.qor";
    WriteBytes(list, before);
    {
      InjectedFault injected(list, fault.call, fault.error);
      EXPECT_FALSE(TextLineList::WriteTextLineList(list, {"営業"})) << "settings sheet, 削除";
      EXPECT_FALSE(TextLineList::PrependTextLine(list, "営業")) << "登録, 行先登録";
    }
    EXPECT_EQ(ReadBytes(list), before);
    // What the addition keeps beside the list by design, and nothing else.
    EXPECT_EQ(test::ListFolder(folder.Path()),
              (std::vector<std::string>{"dest.qor", "dest.sav", "dest.tmp"}));
  }
}

TEST(TextLineListShareTest, AWriterKilledInMidWriteLeavesTheOldList) {
  TempFolder folder;
  const std::string list = folder / "telfrom.qor";
  const std::string before = test::cp932::kKeiri + "\r\n";
  WriteBytes(list, before);
  for (const char* mode : {"write", "prepend"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> argv{kProgram, mode, list};
    if (std::string(mode) == "prepend") {
      argv.insert(argv.end(), {"k", "1"});
    } else {
      argv.push_back("営業");
    }
    InjectedFault killed(list, FaultCall::kWrite, FaultError::kKill);
    ChildProcess writer(argv);
    ASSERT_TRUE(writer.Started());
    EXPECT_EQ(writer.Wait(), 128 + 9);
    EXPECT_EQ(ReadBytes(list), before);
  }
  // What the killed writers left goes at the next addition once it is ten minutes old.
  const std::vector<std::string> left = test::ListFolder(folder.Path());
  ASSERT_EQ(left.size(), 5u) << "list, backup, copy and a temporary of each killed writer";
  for (const std::string& name : left) {
    const std::time_t then = std::time(nullptr) - 11 * 60;
    const timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder / name).c_str(), times, 0), 0);
  }
  ASSERT_TRUE(TextLineList::PrependTextLine(list, "営業"));
  EXPECT_EQ(test::ListFolder(folder.Path()),
            (std::vector<std::string>{"telfrom.qor", "telfrom.sav", "telfrom.tmp"}));
}

// A deletion (the whole list written anew) while an addition holds the list from its read to
// its replace comes after that replace: otherwise the addition, started from the old list,
// puts back what the deletion took away, and the deletion is lost though it said done.
TEST(TextLineListShareTest, ARewriteWaitsForAnAdditionThatHoldsTheList) {
  TempFolder folder;
  const std::string list = folder / "telfrom.qor";
  const std::string before = test::cp932::kKeiri + "\r\n" + test::cp932::kUketsuke + "\r\n";
  WriteBytes(list, before);
  SharedFile held;
  ASSERT_TRUE(held.Open(list, kModeCreate | kModeNoTruncate | kModeReadWrite | kShareExclusive));
  bool written = false;
  std::thread deletion([&] { written = TextLineList::WriteTextLineList(list, {"経理"}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(ReplaceFileWhole(list, "added\r\n" + before));
  held.Close();
  deletion.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadBytes(list), test::cp932::kKeiri + "\r\n");
}

// Eight programs add fifty callers each to one list at the same time: every addition that
// reported success is in the list, once, and in each program's order.
TEST(TextLineListShareTest, EightProcessesPrependingToOneListLoseNothing) {
  constexpr int kWriters = 8;
  constexpr int kEach = 50;
  TempFolder folder;
  const std::string list = folder / "telfrom.qor";
  std::vector<std::unique_ptr<ChildProcess>> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
        kProgram, "prepend", list, "w" + std::to_string(w), std::to_string(kEach)}));
    ASSERT_TRUE(writers.back()->Started());
  }
  int done = 0;
  for (auto& writer : writers) {
    const std::optional<std::string> line = writer->ReadLine(std::chrono::seconds(60));
    ASSERT_TRUE(line && line->starts_with("done ")) << line.value_or("(none)");
    done += std::stoi(line->substr(5));
    EXPECT_EQ(writer->Wait(), 0);
  }
  const std::vector<std::string> entries = TextLineList::LoadTextLineList(list);
  const std::set<std::string> distinct(entries.begin(), entries.end());
  EXPECT_EQ(distinct.size(), entries.size()) << "an entry twice";
  // An addition that waited out all its retries behind the others says so; none is lost.
  EXPECT_EQ(static_cast<int>(entries.size()), done);
  EXPECT_GT(done, 0);
  // Each writer's entries stand newest first.
  for (int w = 0; w < kWriters; ++w) {
    const std::string tag = "w" + std::to_string(w) + "-";
    int previous = kEach + 1;
    for (const std::string& entry : entries) {
      if (!entry.starts_with(tag)) continue;
      const int n = std::stoi(entry.substr(tag.size()));
      EXPECT_LT(n, previous) << entry;
      previous = n;
    }
  }
}

}  // namespace
}  // namespace qor
