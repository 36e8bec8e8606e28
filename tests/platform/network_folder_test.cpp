// What other users of the share can put into the network folder must not reach a user's
// own files, and what one user creates there must stay writable for the others.
#include "platform/network_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/paths.h"
#include "platform/profile_string.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::TempFolder;

constexpr unsigned kReader = kModeRead | kShareDenyWrite;
constexpr unsigned kExclusive = kModeReadWrite | kShareExclusive;
constexpr unsigned kRewrite = kModeCreate | kModeWrite | kShareExclusive;
constexpr unsigned kAppend = kRewrite | kModeNoTruncate;
constexpr unsigned kCreateNew = kRewrite | kModeCreateNew;

unsigned ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

int OpenError(const std::string& path, unsigned flags) {
  SharedFile file;
  int error = -1;
  return file.Open(path, flags, &error) ? kErrorNone : error;
}

class NetworkFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNetworkFolder(net_.Path() + "/");
    mkdir((net_ / "001").c_str(), 0777);
    // A colleague's own file that a planted link points at.
    private_ = local_.Write("bashrc", "my settings\n");
    chmod(private_.c_str(), 0600);
  }
  void TearDown() override { SetNetworkFolder(""); }

  void ExpectPrivateUnchanged() {
    EXPECT_EQ(TempFolder::Read(private_), "my settings\n");
    EXPECT_EQ(ModeOf(private_), 0600u);
  }

  TempFolder net_, local_;
  std::string private_;
};

TEST_F(NetworkFolderTest, FoldersCompareAtComponentBoundariesWrittenOrResolved) {
  const std::string net = net_.Path();
  SetNetworkFolder(net + "/");
  EXPECT_EQ(NetworkFolder(), net);
  EXPECT_TRUE(IsInNetworkFolder(net));
  EXPECT_TRUE(IsInNetworkFolder(net + "/001/rcvlst.qor"));
  EXPECT_FALSE(IsInNetworkFolder(net + "work/001"));
  EXPECT_FALSE(IsInNetworkFolder(FolderOf(net)));
  // A mount point may be a link: the folder it leads to is the same share.
  const std::string mount = local_ / "mount";
  ASSERT_EQ(symlink(net.c_str(), mount.c_str()), 0);
  SetNetworkFolder(mount);
  EXPECT_TRUE(IsInNetworkFolder(mount + "/001"));
  EXPECT_TRUE(IsInNetworkFolder(net + "/001"));
  EXPECT_FALSE(IsInNetworkFolder(local_.Path()));
  // A folder that cannot be reached holds nothing of the share.
  SetNetworkFolder(local_ / "missing");
  EXPECT_FALSE(IsInNetworkFolder(local_ / "missing/001"));
  SetNetworkFolder("/");
  EXPECT_TRUE(IsInNetworkFolder("/home/u"));
  SetNetworkFolder("");
  EXPECT_FALSE(IsInNetworkFolder(net + "/001"));
}

// A link planted under a data file's name is refused by every open, delete and rename:
// the file it points at is neither read, written, truncated nor changed in its mode.
TEST_F(NetworkFolderTest, NoLinkInsideIsFollowed) {
  const std::string link = net_ / "001/rcvnum.qor";
  const std::string dangling = net_ / "001/rcv0001.txt";
  ASSERT_EQ(symlink(private_.c_str(), link.c_str()), 0);
  ASSERT_EQ(symlink((local_ / "created-by-the-open").c_str(), dangling.c_str()), 0);
  const struct {
    unsigned flags;
    int expected;
  } cases[] = {
      {kReader, kErrorAccessDenied},  {kExclusive, kErrorAccessDenied},
      {kRewrite, kErrorAccessDenied}, {kAppend, kErrorAccessDenied},
      {kCreateNew, kErrorFileExists},  // the name is taken
  };
  for (const std::string& path : {link, dangling}) {
    for (const auto& c : cases) EXPECT_EQ(OpenError(path, c.flags), c.expected) << path << c.flags;
    int error = 0;
    EXPECT_FALSE(DeleteSharedFile(path, &error));
    EXPECT_EQ(error, kErrorAccessDenied);
    EXPECT_FALSE(RenameSharedFile(path, net_ / "001/renamed", &error));
    EXPECT_EQ(error, kErrorAccessDenied);
  }
  ExpectPrivateUnchanged();
  EXPECT_NE(access((local_ / "created-by-the-open").c_str(), F_OK), 0);

  // A settings write reads nothing through a link and writes nothing into the share.
  const std::string settings = net_ / "001/qor.ini";
  ASSERT_EQ(symlink(private_.c_str(), settings.c_str()), 0);
  EXPECT_FALSE(WriteProfileString("Mail", "Left", "10", settings));
  ExpectPrivateUnchanged();
  char target[256] = {};
  EXPECT_GT(readlink(settings.c_str(), target, sizeof target - 1), 0);

  // Outside the network folder a link is the user's own business.
  const std::string own = local_ / "mine.qor";
  ASSERT_EQ(symlink(private_.c_str(), own.c_str()), 0);
  EXPECT_EQ(OpenError(own, kReader), kErrorNone);
}

TEST_F(NetworkFolderTest, OtherNonRegularFilesAreRefusedAtOnce) {
  const std::string fifo = net_ / "001/mail.qor";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  for (unsigned flags : {kReader, kExclusive, kRewrite}) {
    EXPECT_EQ(OpenError(fifo, flags), kErrorAccessDenied) << flags;
  }
  int error = 0;
  EXPECT_FALSE(DeleteSharedFile(fifo, &error));  // must not hang either
  EXPECT_EQ(error, kErrorAccessDenied);
}

// Created under the creator's umask 022, files are still 0664 and folders 02775 inside;
// outside, the umask holds; a file that existed keeps its mode.
TEST_F(NetworkFolderTest, WhatTheSuiteCreatesInsideStaysWritableForTheGroup) {
  const mode_t previous = umask(022);
  for (unsigned flags : {kRewrite, kAppend, kCreateNew}) {
    const std::string path = net_ / ("001/file" + std::to_string(flags));
    SharedFile file;
    ASSERT_TRUE(file.Open(path, flags));
    EXPECT_EQ(ModeOf(path), kSharedFileMode) << flags;
  }
  ASSERT_TRUE(CreateSharedFolder(net_ / "001/DST"));
  EXPECT_EQ(ModeOf(net_ / "001/DST"), kSharedFolderMode);
  int error = 0;
  EXPECT_FALSE(CreateSharedFolder(net_ / "001/DST", &error));
  EXPECT_EQ(error, kErrorAlreadyExists);

  ASSERT_TRUE(WriteProfileString("Environment", "Title", "x", net_ / "001/qor.ini"));
  EXPECT_EQ(ModeOf(net_ / "001/qor.ini"), kSharedFileMode);

  const std::string kept = net_ / "001/kept.qor";
  {
    SharedFile file;
    ASSERT_TRUE(file.Open(kept, kCreateNew));
  }
  chmod(kept.c_str(), 0640);
  {
    SharedFile file;
    ASSERT_TRUE(file.Open(kept, kRewrite));
  }
  EXPECT_EQ(ModeOf(kept), 0640u);

  SharedFile outside;
  ASSERT_TRUE(outside.Open(local_ / "local.qor", kRewrite));
  EXPECT_EQ(ModeOf(local_ / "local.qor"), 0644u);
  ASSERT_TRUE(CreateSharedFolder(local_ / "folder"));
  EXPECT_EQ(ModeOf(local_ / "folder") & 0777, 0755u);
  umask(previous);
}

}  // namespace
}  // namespace qor
