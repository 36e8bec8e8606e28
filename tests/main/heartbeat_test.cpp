// One heartbeat tick in the test process: the four checks in their order with their sounds,
// and the board check's read marks.
#include <gtest/gtest.h>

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
  std::string record(256, '\0');
  record[0] = 3;
  record[38] = static_cast<char>(number);
  return record;
}

std::string BoardEntry(int number) {
  std::string record(256, '\0');
  record[36] = static_cast<char>(number);
  return record;
}

class HeartbeatTest : public ::testing::Test {
 protected:
  HeartbeatTest() {
    fs::create_directories(net + "/001");
    fs::create_directories(net + "/bbs/002");
  }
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
  void MarkRead(const std::string& folder, int post) {
    qor::ReadMarkBitmap marks;
    marks.Set(post);
    WriteBytes(folder + "/" + qor::ReadMarkFileName("001"), marks.Bytes());
  }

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
  WriteBytes(net + "/001/mail.qor", "");
  qor::Heartbeat::Tick second = heartbeat.OnTimer();
  EXPECT_EQ(second.commands, (std::vector<int>{32770, 32779}));  // the same message is old
  EXPECT_EQ(sounds, (std::vector<std::string>{"MailWave/MailWaveFile", "MsgWave/MsgWaveFile",
                                              "-/MailWaveFile", "MailWave/MailWaveFile"}));
  // Without MailPopup the mail only marks.
  qor::Heartbeat quiet = Make(false);
  WriteBytes(net + "/001/mail.qor", "");
  qor::Heartbeat::Tick tick = quiet.OnTimer();
  EXPECT_TRUE(tick.mailArrived);
  EXPECT_EQ(tick.commands, std::vector<int>{112});
}

TEST_F(HeartbeatTest, APostIsUnreadUntilItsMarkIsSetOnAnyBoardOfTheList) {
  qor::BrokenListNotices notices;
  const qor::UnreadPostCheck check(net, "001", notices);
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
