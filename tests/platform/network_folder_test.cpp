// What other users of the share can put into the network folder must not reach a user's
// own files, and what one user creates there must stay writable for the others.
#include "platform/network_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/folder_listing.h"
#include "platform/path_at.h"
#include "platform/paths.h"
#include "platform/profile_string.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"
#include "support/folder_snapshot.h"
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

// A folder on the way made a link to a colleague's folder (or a way above the network
// folder): every operation is refused with 5, with openat2 and with the component walk of
// kernels without it alike, and the colleague's folder keeps every name, byte and mode.
TEST_F(NetworkFolderTest, NoLinkOnTheWayIsFollowed) {
  const std::string outside = local_ / "colleague";
  test::WritePrivateFolder(outside, {{"rcvlst.qor", "private list"}, {"DST/1.qor", "day"}});
  const auto before = test::FolderSnapshot(local_.Path());
  ASSERT_EQ(symlink(outside.c_str(), (net_ / "002").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (net_ / "001/DST").c_str()), 0);
  for (bool walk : {false, true}) {
    UseComponentWalkForTesting(walk);
    for (const std::string& folder :
         {net_ / "002", net_ / "001/DST", net_ / "001/DST/DST", net_ / "001/../../colleague"}) {
      SCOPED_TRACE(folder + (walk ? " (walk)" : " (openat2)"));
      const std::string file = folder + "/rcvlst.qor";
      for (unsigned flags : {kReader, kExclusive, kRewrite, kAppend, kCreateNew}) {
        EXPECT_EQ(OpenError(file, flags), kErrorAccessDenied) << flags;
      }
      int error = 0;
      EXPECT_FALSE(DeleteSharedFile(file, &error));
      EXPECT_EQ(error, kErrorAccessDenied);
      EXPECT_FALSE(RenameSharedFile(file, net_ / "001/taken", &error));
      EXPECT_EQ(error, kErrorAccessDenied);
      EXPECT_FALSE(RenameSharedFile(net_ / "001/x", folder + "/x", &error));
      EXPECT_FALSE(ReplaceFileAtomically(net_ / "001/x", file, &error));
      EXPECT_FALSE(CreateSharedFolder(folder + "/new", &error));
      EXPECT_EQ(error, kErrorAccessDenied);
      EXPECT_FALSE(FileExists(file));
      EXPECT_FALSE(IsDirectory(folder + "/DST"));
      EXPECT_EQ(FileLastWriteTime(file), 0);
      EXPECT_FALSE(SetFileLastWriteTime(file, 1));
      std::vector<FolderEntry> entries;
      EXPECT_FALSE(ListFolder(folder, &entries));
      EXPECT_TRUE(entries.empty());
      EXPECT_FALSE(WriteProfileString("Mail", "Left", "10", folder + "/qor.ini"));
      EXPECT_EQ(ReadProfileString("Mail", "Left", "-", folder + "/qor.ini"), "-");
    }
  }
  UseComponentWalkForTesting(false);
  EXPECT_EQ(test::FolderSnapshot(local_.Path()), before);
}

// The network folder itself may be a link, as a mount point may: below it everything works
// as in a plain folder, with the share's modes, and a link below it is still refused.
TEST_F(NetworkFolderTest, ANetworkFolderThatIsALinkWorks) {
  const std::string mount = local_ / "mount";
  ASSERT_EQ(symlink(net_.Path().c_str(), mount.c_str()), 0);
  SetNetworkFolder(mount);
  const mode_t previous = umask(022);
  for (bool walk : {false, true}) {
    UseComponentWalkForTesting(walk);
    SCOPED_TRACE(walk ? "walk" : "openat2");
    const std::string folder = mount + (walk ? "/walk" : "/openat2");
    ASSERT_TRUE(CreateSharedFolder(folder));
    EXPECT_EQ(ModeOf(folder), kSharedFolderMode);
    {
      SharedFile file;
      ASSERT_TRUE(file.Open(folder + "/rcvlst.qor", kCreateNew));
      ASSERT_TRUE(file.Write(std::string("list")));
    }
    EXPECT_EQ(ModeOf(folder + "/rcvlst.qor"), kSharedFileMode);
    EXPECT_TRUE(FileExists(folder + "/rcvlst.qor"));
    EXPECT_TRUE(IsDirectory(folder));
    EXPECT_EQ(OpenError(folder + "/rcvlst.qor", kReader), kErrorNone);
    ASSERT_TRUE(RenameSharedFile(folder + "/rcvlst.qor", folder + "/renamed.qor"));
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListFolder(folder, &entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "renamed.qor");
    EXPECT_TRUE(entries[0].regular);
    ASSERT_TRUE(WriteProfileString("Environment", "Title", "x", folder + "/qor.ini"));
    EXPECT_EQ(ReadProfileString("Environment", "Title", "-", folder + "/qor.ini"), "x");
    EXPECT_EQ(ModeOf(folder + "/qor.ini"), kSharedFileMode);
    EXPECT_TRUE(DeleteSharedFile(folder + "/renamed.qor"));
    // The same folder written as its link resolves is the same share.
    EXPECT_TRUE(IsInNetworkFolder(net_ / "001"));
    EXPECT_EQ(OpenError(net_.Path() + (walk ? "/walk" : "/openat2") + "/qor.ini", kReader),
              kErrorNone);
  }
  UseComponentWalkForTesting(false);
  umask(previous);
  ASSERT_EQ(symlink(private_.c_str(), (net_ / "001/rcvnum.qor").c_str()), 0);
  EXPECT_EQ(OpenError(mount + "/001/rcvnum.qor", kReader), kErrorAccessDenied);
  ExpectPrivateUnchanged();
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

// A create that leaves the mode to the umask is taken only where the umask gives the share's
// mode as it is; a file made so is as writable for the group as one whose mode was set.
TEST_F(NetworkFolderTest, ACreateSkipsTheChangeOfModeOnlyWhereTheUmaskKeepsTheSharedMode) {
  const mode_t previous = umask(022);
  const struct {
    mode_t umask;
    bool keeps;
  } cases[] = {{002, true}, {022, false}, {000, false}, {006, false}, {077, false}};
  for (const auto& c : cases) {
    umask(c.umask);
    EXPECT_EQ(UmaskKeepsSharedFileMode(), c.keeps) << std::oct << c.umask;
  }
  umask(002);
  const std::string path = net_ / "001/rcv0001.txt";
  ASSERT_TRUE(CreateFileWithBytes(path, "body", nullptr, SharedModeAtCreate::kUmaskKeepsMode));
  EXPECT_EQ(ModeOf(path), kSharedFileMode);
  umask(previous);
}

}  // namespace
}  // namespace qor
