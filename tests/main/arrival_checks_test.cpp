#include "main/arrival_checks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "platform/shared_file.h"
#include "support/child_process.h"

namespace {

using qor::ArrivalChecks;

class ArrivalChecksTest : public ::testing::Test {
 protected:
  ArrivalChecksTest() { checks.SetUserFolder(folder.Path()); }

  bool Exists(const char* name) const { return std::filesystem::exists(folder / name); }

  // Another process holds the file open as a writer does, until the holder is dropped.
  std::unique_ptr<qor::test::ChildProcess> Hold(const char* name) {
    bool held = false;
    auto holder = qor::test::HoldFile(folder / name, qor::kModeCreate | qor::kModeWrite, &held);
    EXPECT_TRUE(held);
    return holder;
  }

  // Gives the file the modification time of another one, to the nanosecond.
  void SameTimeAs(const std::string& path, const struct stat& other) {
    const timespec times[2] = {other.st_atim, other.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }

  qor::test::TempFolder folder;
  ArrivalChecks checks;
};

TEST_F(ArrivalChecksTest, AMailMarkerIsTakenOnceItsWriterLetsGo) {
  EXPECT_FALSE(checks.CheckNewMail());
  {
    auto writer = Hold("mail.qor");
    EXPECT_FALSE(checks.CheckNewMail());
    EXPECT_TRUE(Exists("mail.qor"));
  }
  EXPECT_TRUE(checks.CheckNewMail());
  EXPECT_FALSE(Exists("mail.qor"));
  EXPECT_FALSE(checks.CheckNewMail());

  folder.Write("mail.qor", "");
  EXPECT_TRUE(checks.CheckNewMail());
}

TEST_F(ArrivalChecksTest, AMessageIsAnnouncedOncePerFileAndStaysForTheViewer) {
  EXPECT_FALSE(checks.CheckNewMessage());
  const std::string path = folder.Write("message.qor", "first");
  {
    auto writer = Hold("message.qor");
    EXPECT_FALSE(checks.CheckNewMessage());
  }
  EXPECT_TRUE(checks.CheckNewMessage());
  EXPECT_TRUE(Exists("message.qor"));
  EXPECT_FALSE(checks.CheckNewMessage());

  struct stat first;
  ASSERT_EQ(stat(path.c_str(), &first), 0);
  // The viewer took it and the next one came within the same second: another file of the
  // same size and time. It is made before the old one goes, so it cannot get its inode.
  const std::string next = folder.Write("message.new", "other");
  SameTimeAs(next, first);
  std::filesystem::rename(next, path);
  EXPECT_TRUE(checks.CheckNewMessage());

  // Rewritten in place within the same second: only the nanoseconds differ.
  struct stat second;
  ASSERT_EQ(stat(path.c_str(), &second), 0);
  timespec later = second.st_mtim;
  later.tv_nsec = (later.tv_nsec + 1) % 1000000000;
  const timespec times[2] = {second.st_atim, later};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_TRUE(checks.CheckNewMessage());

  // Only the size differs.
  ASSERT_EQ(stat(path.c_str(), &second), 0);
  ASSERT_EQ(truncate(path.c_str(), 2), 0);
  SameTimeAs(path, second);
  EXPECT_TRUE(checks.CheckNewMessage());
  EXPECT_FALSE(checks.CheckNewMessage());
}

TEST_F(ArrivalChecksTest, WithoutAUserFolderNothingIsChecked) {
  ArrivalChecks none;
  none.SetUserFolder("");
  EXPECT_EQ(none.MailMarkerPath(), "");
  folder.Write("mail.qor", "");
  EXPECT_FALSE(none.CheckNewMail());
  EXPECT_FALSE(none.CheckNewMessage());
  EXPECT_EQ(checks.MailMarkerPath(), folder / "mail.qor");
  EXPECT_EQ(checks.MessagePath(), folder / "message.qor");
}

TEST_F(ArrivalChecksTest, AMarkerThatIsNoFileIsNeverTaken) {
  std::filesystem::create_directories(folder / "mail.qor");
  std::filesystem::create_directories(folder / "message.qor");
  EXPECT_FALSE(checks.CheckNewMail());
  EXPECT_FALSE(checks.CheckNewMessage());
  EXPECT_TRUE(Exists("mail.qor"));
}

}  // namespace
