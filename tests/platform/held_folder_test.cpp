// A folder held for repeated looks: what it tells of the files in it matches a fresh look,
// below the network folder and outside it, and nothing is looked at through a link.
#include "platform/held_folder.h"

#include "platform/clock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/network_folder.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

namespace fs = std::filesystem;

TEST(HeldFolderTest, LooksAtRegularFilesOnlyAndFindsAFolderMadeLater) {
  test::TempFolder root;
  const std::string net = root / "net";
  const std::string outside = root / "outside";
  fs::create_directories(net);
  test::WriteBytes(outside + "/list", "abc");
  for (bool shared : {true, false}) {
    SetNetworkFolder(shared ? net : "");
    const std::string folder = net + (shared ? "/bbs/002" : "/local");
    HeldFolder held(folder);
    EXPECT_FALSE(held.Stamp("list").exists) << shared;  // no folder yet
    test::WriteBytes(folder + "/list", "12345");
    const FileStamp stamp = held.Stamp("list");
    EXPECT_TRUE(stamp.exists) << shared;
    EXPECT_EQ(stamp.size, 5) << shared;
    EXPECT_EQ(stamp, FileStamp::OfPath(folder + "/list")) << shared;
    test::WriteBytes(folder + "/list", "1234567");
    EXPECT_EQ(held.Stamp("list").size, 7) << shared;
    fs::remove(folder + "/list");
    EXPECT_FALSE(held.Stamp("list").exists) << shared;
    // A link under the name, or a folder, is no file to look at.
    fs::create_symlink(outside + "/list", folder + "/list");
    fs::create_directory(folder + "/sub");
    EXPECT_FALSE(held.Stamp("list").exists) << shared;
    EXPECT_FALSE(held.Stamp("sub").exists) << shared;
  }
  SetNetworkFolder("");
}

TEST(HeldFolderTest, FollowsAFolderMadeAnewAndTellsEntriesWithoutFollowingLinks) {
  test::TempFolder root;
  const std::string net = root / "net";
  const std::string folder = net + "/002";
  fs::create_directories(folder);
  SetNetworkFolder(net);
  test::WriteBytes(folder + "/rcvlst.qor", "ab");
  HeldFolder held(folder);
  EXPECT_EQ(held.Stamp("rcvlst.qor").size, 2);
  // Removed and made again while held: the look goes to the new folder.
  fs::remove_all(folder);
  fs::create_directories(folder);
  test::WriteBytes(folder + "/rcvlst.qor", "abcd");
  EXPECT_EQ(held.Stamp("rcvlst.qor").size, 4);
  EXPECT_TRUE(held.HasEntry("rcvlst.qor"));
  EXPECT_FALSE(held.HasEntry("rcv0001.txt"));
  // A link to nothing stands under its name all the same, and a folder does too.
  fs::create_symlink(root / "missing", folder + "/rcv0001.txt");
  fs::create_directory(folder + "/fil0001.lst");
  EXPECT_TRUE(held.HasEntry("rcv0001.txt"));
  EXPECT_TRUE(held.HasEntry("fil0001.lst"));
  EXPECT_FALSE(held.Stamp("rcv0001.txt").exists);
  SetNetworkFolder("");
}

// A poll that mostly finds nothing asks after its folder at most once a minute: a user folder
// restored while the main program runs is taken up within a minute, not at its next start.
TEST(HeldFolderTest, APollTakesUpARestoredFolderWithinAMinute) {
  test::TempFolder root;
  const std::string net = root / "net";
  const std::string folder = net + "/002";
  fs::create_directories(folder);
  SetNetworkFolder(net);
  Clock::SetForTest(1'000'000);
  HeldFolder held(folder, HeldFolder::Recheck::kOnMissEveryMinute);
  EXPECT_FALSE(held.Stamp("mail.qor").exists);  // opened and held
  EXPECT_FALSE(held.Stamp("mail.qor").exists);  // the minute's look after the folder spent
  fs::remove_all(folder);
  fs::create_directories(folder);
  test::WriteBytes(folder + "/mail.qor", "");
  Clock::SetForTest(1'000'030);
  EXPECT_FALSE(held.Stamp("mail.qor").exists);
  Clock::SetForTest(1'000'061);
  EXPECT_TRUE(held.Stamp("mail.qor").exists);
  Clock::SetForTest(std::nullopt);
  SetNetworkFolder("");
}

}  // namespace
}  // namespace qor
