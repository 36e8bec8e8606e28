// The update list's names and one file's update in this process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "updater/update_file.h"
#include "updater/update_list.h"

namespace {

using namespace qor::test;
using Names = std::vector<std::string>;

TEST(UpdateListTest, OnlyACarriageReturnEndsAName) {
  const struct {
    std::string bytes;
    Names names;
  } cases[] = {
      {"QorMail\r\nQorBbs\r\n", {"QorMail", "QorBbs"}},
      {"QorMail\rQorBbs\r", {"QorMail", "QorBbs"}},
      {"QorMail\r\nQorBbs", {"QorMail", "QorBbs"}},
      {"QorMail\r\n\r\n\rQorBbs\r\n", {"QorMail", "QorBbs"}},
      {"QorMail\nQorBbs\n", {"QorMailQorBbs"}},
      {"Qor\nMail\r", {"QorMail"}},
      {" a b \r", {" a b "}},
      {std::string("\x95\x5C\r\0x\r", 6), {"\x95\x5C", std::string("\0x", 2)}},
      {"\r\n\r\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(qor::UpdateList::Parse(c.bytes), c.names) << c.bytes;
}

// Every PC reads the list at each start: one longer than the format bound (a planted file of
// 1 GiB) is not read at all.
TEST(UpdateListTest, AListThatCannotBeOpenedOrIsTooLongHasNoNames) {
  TempFolder root;
  EXPECT_FALSE(qor::UpdateList::Read(root / "file.txt"));
  WriteBytes(root / "file.txt", "a\r\nb");
  EXPECT_EQ(qor::UpdateList::Read(root / "file.txt"), (Names{"a", "b"}));
  std::filesystem::resize_file(root / "file.txt", qor::UpdateList::kMostBytes);
  EXPECT_TRUE(qor::UpdateList::Read(root / "file.txt"));
  PlantSparseFile(root / "file.txt", 1LL << 30);
  EXPECT_FALSE(qor::UpdateList::Read(root / "file.txt"));
}

TEST(UpdateFileTest, OnlyPlainNamesAreLookedAt) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"QorMail", true},   {".hidden", true},     {"a b", true},
      {"../x", false},     {"..", false},         {".", false},
      {"/etc/passwd", false}, {"sub/name", false}, {"sub\\name", false},
      {std::string("a\0b", 3), false}, {std::string(259, 'a'), true}, {std::string(260, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(qor::IsPlainUpdateName(c.name), c.plain) << c.name;

  TempFolder root;
  WriteBytes(root / "net/x", "x");
  std::filesystem::create_directories(root / "prog");
  EXPECT_EQ(qor::UpdateFile(root / "net", root / "prog", "../net/x"), qor::UpdateResult::kRefused);
  EXPECT_EQ(qor::UpdateFile("", root / "prog", "x"), qor::UpdateResult::kRefused);
  EXPECT_EQ(ListFolder(root / "prog"), Names{});
}

// A copy that cannot be put in place leaves what stands there and no temporary file.
TEST(UpdateFileTest, AFailedCopyLeavesTheOldEntryAndNoLeftover) {
  TempFolder root;
  WriteBytes(root / "net/QorMail", "new program");
  WriteBytes(root / "prog/QorMail/old", "old");  // a folder in the file's place
  // Made within one tick of the clock, the folder could bear the network file's time and be
  // skipped as up to date.
  const timespec older[2] = {{1, 0}, {1, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (root / "prog/QorMail").c_str(), older, 0), 0);
  EXPECT_EQ(qor::UpdateFile(root / "net", root / "prog", "QorMail"), qor::UpdateResult::kFailed);
  EXPECT_EQ(ReadBytes(root / "prog/QorMail/old"), "old");
  EXPECT_EQ(ListFolder(root / "prog"), Names{"QorMail"});
}

TEST(UpdateFileTest, EqualTimesAreSkippedAnyOtherTimeIsCopiedOver) {
  TempFolder root;
  WriteBytes(root / "net/a", "network");
  WriteBytes(root / "prog/a", "local");
  struct stat net;
  ASSERT_EQ(stat((root / "net/a").c_str(), &net), 0);
  const timespec same[2] = {net.st_atim, net.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, (root / "prog/a").c_str(), same, 0), 0);
  EXPECT_EQ(qor::UpdateFile(root / "net", root / "prog", "a"), qor::UpdateResult::kSkipped);
  EXPECT_EQ(ReadBytes(root / "prog/a"), "local");

  // One nanosecond later locally: the older network copy wins.
  timespec later[2] = {net.st_atim, net.st_mtim};
  later[1].tv_nsec = (later[1].tv_nsec + 1) % 1000000000;
  ASSERT_EQ(utimensat(AT_FDCWD, (root / "prog/a").c_str(), later, 0), 0);
  EXPECT_EQ(qor::UpdateFile(root / "net", root / "prog", "a"), qor::UpdateResult::kCopied);
  EXPECT_EQ(ReadBytes(root / "prog/a"), "network");
  EXPECT_EQ(qor::UpdateFile(root / "net", root / "prog", "a"), qor::UpdateResult::kSkipped);
  EXPECT_EQ(qor::UpdateFile(root / "net", root / "prog", "missing"), qor::UpdateResult::kSkipped);
  EXPECT_EQ(ListFolder(root / "prog"), Names{"a"});
}

}  // namespace
