// One heartbeat tick in the test process: the four checks in their order with their sounds,
// and the board check's read marks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "boards/bbs/read_mark_bitmap.h"
#include "main/heartbeat.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;

// A post list record with its number B.
std::string Post(int number) {
  // The number goes into one byte at offset 38, so it has to stay below 256.
  std::string record(256, '\0');
  record[0] = 3;
  record[38] = static_cast<char>(number);
  return record;
}

// A board title record keeps its number at offset 36, not 38 as a post does; board 2 has its posts
// in folder 002.
std::string BoardEntry(int number) {
  std::string record(256, '\0');
  record[36] = static_cast<char>(number);
  return record;
}

class HeartbeatTest : public ::testing::Test {
 protected:
  // The tests write marker and list files straight into these folders, so they have to exist
  // first.
  HeartbeatTest() {
    fs::create_directories(net + "/001");
    fs::create_directories(net + "/bbs/002");
  }
  // With every period at 1, mail and messages are checked on each tick and the board from the
  // second on. The sound callback holds this fixture and logs its two keys, with "-" for a null
  // first one.
  qor::Heartbeat Make(bool mailPopup = true) {
    qor::Heartbeat::Settings settings;
    settings.netDir = net;
    settings.userNumber = 1;
    settings.periods = {1, 1, 1};
    settings.mailPopup = mailPopup;
    return qor::Heartbeat(settings, [this](const char* on, const char* file) {
      sounds.push_back(std::string(on ? on : "-") + "/" + file);
      return true;
    });
  }
  // Writes a new bitmap each time, so the given post is the only one marked afterwards.
  void MarkRead(const std::string& folder, int post) {
    qor::ReadMarkBitmap marks;
    marks.Set(post);
    WriteBytes(folder + "/" + qor::ReadMarkFileName("001"), marks.Bytes());
  }

  // Has to be declared before net, which is built from its path.
  TempFolder root;
  std::string net = root / "net";
  std::vector<std::string> sounds;
};

TEST_F(HeartbeatTest, EveryCheckThatFindsNewsPostsItsCommandInTheOrderOfTheTick) {
  qor::Heartbeat heartbeat = Make();
  WriteBytes(net + "/bbs/bbslst.qor", Post(1));
  WriteBytes(net + "/001/mail.qor", "");
  WriteBytes(net + "/001/message.qor", "x");
  qor::Heartbeat::Tick first = heartbeat.OnTimer();  // the board waits one period
  EXPECT_EQ(first.commands, (std::vector<int>{32779, 112}));
  EXPECT_TRUE(first.mailArrived);
  // The first tick took the marker away, so new mail needs a new one.
  WriteBytes(net + "/001/mail.qor", "");
  qor::Heartbeat::Tick second = heartbeat.OnTimer();
  // The board comes before the mail. Its sound is the third entry: it has no switch key of its own
  // and uses the mail's sound file.
  EXPECT_EQ(second.commands, (std::vector<int>{32770, 32779}));  // the same message is old
  EXPECT_EQ(sounds, (std::vector<std::string>{"MailWave/MailWaveFile", "MsgWave/MsgWaveFile",
                                              "-/MailWaveFile", "MailWave/MailWaveFile"}));
  // Without MailPopup the mail only marks.
  qor::Heartbeat quiet = Make(false);
  // A new heartbeat does not know the message announced before, so 112 comes again, while the mail
  // sets only its flag.
  WriteBytes(net + "/001/mail.qor", "");
  qor::Heartbeat::Tick tick = quiet.OnTimer();
  EXPECT_TRUE(tick.mailArrived);
  EXPECT_EQ(tick.commands, std::vector<int>{112});
}

TEST_F(HeartbeatTest, APostIsUnreadUntilItsMarkIsSetOnAnyBoardOfTheList) {
  qor::BrokenListNotices notices;
  qor::UnreadPostCheck check(net, "001", notices);
  EXPECT_FALSE(check.CheckUnreadPosts());  // no lists at all
  WriteBytes(net + "/bbs/bbslst.qor", Post(7));
  EXPECT_TRUE(check.CheckBoardUnread(""));  // no read-mark file: nothing is read
  MarkRead(net + "/bbs", 7);
  EXPECT_FALSE(check.CheckUnreadPosts());
  WriteBytes(net + "/bbs/bbsttl.qor", BoardEntry(2));
  WriteBytes(net + "/bbs/002/bbslst.qor", Post(3) + Post(4));
  MarkRead(net + "/bbs/002", 4);
  EXPECT_TRUE(check.CheckUnreadPosts());  // post 3 of board 002
  WriteBytes(net + "/bbs/002/bbslst.qor", Post(4) + std::string(10, '\0'));
  EXPECT_FALSE(check.CheckUnreadPosts());
  EXPECT_FALSE(check.CheckUnreadPosts());
  EXPECT_EQ(notices.TakeNotices(),
            std::vector<std::string>{net + "/bbs/002/bbslst.qor\nファイルの形式が違います"});
  // A list longer than its 9999 numbers can fill (1 GiB, planted) is broken too, and not read.
  qor::test::PlantSparseFile(net + "/bbs/002/bbslst.qor", 1LL << 30);
  EXPECT_FALSE(check.CheckUnreadPosts());
  EXPECT_EQ(notices.TakeNotices(),
            std::vector<std::string>{net + "/bbs/002/bbslst.qor\nファイルの形式が違います"});
}

// Sets a file's modification time to seconds ago, keeping the file.
void Age(const std::string& path, std::time_t secondsAgo) {
  const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - secondsAgo, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A board keeps its answer only while its list and read marks keep their stamps: a new post,
// a new read mark of the same size and a list of the same time but another size are seen;
// a file written just now is looked at again however alike its stamp stays.
TEST_F(HeartbeatTest, TheBoardAnswerFollowsEveryChangeOfTheListOrTheReadMarks) {
  qor::BrokenListNotices notices;
  qor::UnreadPostCheck check(net, "001", notices);
  const std::string list = net + "/bbs/bbslst.qor";
  const std::string marks = net + "/bbs/" + qor::ReadMarkFileName("001");
  WriteBytes(list, Post(7));
  Age(list, 3600);
  MarkRead(net + "/bbs", 7);
  Age(marks, 3600);
  EXPECT_FALSE(check.CheckBoardUnread(""));
  EXPECT_FALSE(check.CheckBoardUnread(""));  // from the kept answer
  WriteBytes(list, Post(7) + Post(8));
  Age(list, 3600);  // the same time as before: the size tells
  EXPECT_TRUE(check.CheckBoardUnread(""));
  qor::ReadMarkBitmap both;
  both.Set(7);
  both.Set(8);
  WriteBytes(marks, both.Bytes());
  Age(marks, 1800);
  EXPECT_FALSE(check.CheckBoardUnread(""));
  // Two writes of the same size in one time step of the file system: the second is seen.
  MarkRead(net + "/bbs", 7);
  Age(marks, 0);
  EXPECT_TRUE(check.CheckBoardUnread(""));
  WriteBytes(marks, both.Bytes());
  Age(marks, 0);
  EXPECT_FALSE(check.CheckBoardUnread(""));
  // A board of the board list likewise, and a board list that grows.
  WriteBytes(net + "/bbs/bbsttl.qor", BoardEntry(2));
  WriteBytes(net + "/bbs/002/bbslst.qor", Post(3));
  MarkRead(net + "/bbs/002", 3);
  for (const char* file : {"/bbs/bbsttl.qor", "/bbs/002/bbslst.qor", "/bbs/002/"}) {
    Age(net + file + (std::string(file).back() == '/' ? qor::ReadMarkFileName("001") : ""), 3600);
  }
  EXPECT_FALSE(check.CheckUnreadPosts());
  fs::create_directories(net + "/bbs/004");
  WriteBytes(net + "/bbs/004/bbslst.qor", Post(1));
  WriteBytes(net + "/bbs/bbsttl.qor", BoardEntry(2) + BoardEntry(4));
  Age(net + "/bbs/bbsttl.qor", 3600);
  EXPECT_TRUE(check.CheckUnreadPosts());
  MarkRead(net + "/bbs/004", 1);
  EXPECT_FALSE(check.CheckUnreadPosts());
}

// The settings sheet's new periods and popup, taken over by a running heartbeat.
TEST_F(HeartbeatTest, NewSettingsCountOnFromTheCountersAsTheyStand) {
  qor::Heartbeat heartbeat = Make(false);
  heartbeat.ApplySettings({0, 0, 0}, true);
  WriteBytes(net + "/001/mail.qor", "");
  EXPECT_TRUE(heartbeat.OnTimer().commands.empty()) << "every check off";
  // The counters go on from where they stand: a check that was off runs one tick later.
  heartbeat.ApplySettings({360, 1, 0}, true);
  EXPECT_TRUE(heartbeat.OnTimer().commands.empty());
  const qor::Heartbeat::Tick tick = heartbeat.OnTimer();
  EXPECT_TRUE(tick.mailArrived);
  EXPECT_EQ(tick.commands, std::vector<int>{32779});
}

}  // namespace
