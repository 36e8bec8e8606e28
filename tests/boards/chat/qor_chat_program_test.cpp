// QorChat started as its own process, three at once on three PCs in one network folder: the
// handle dialog answered from outside, the log switched on by a posted command, leaving by a
// posted close, and the chat files in exact bytes.
#include <sys/stat.h>

#include <QProcess>

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/window_messages.h"
#include "platform/window_registry.h"
#include "support/file_bytes.h"
#include "support/json_lines.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"
#include "support/record_bytes.h"
#include "support/user_records.h"

namespace qor {
namespace {

using test::ReadBytes;
using test::RecordBytes;
using test::ShiftedBytes;
using test::WriteBytes;

constexpr int kLog = 32772;
constexpr int kMessage = 32771;
const std::string kEntered = "\x82\xb3\x82\xf1\x82\xaa\x93\xfc\x82\xc1\x82\xc4\x82\xab\x82\xbd"
                             "\x82\xe6\x81\x60\x81\x42";  // さんが入ってきたよ～。
const std::string kLeft = "\x82\xb3\x82\xf1\x82\xaa\x8f\x6f\x82\xc4\x82\xa2\x82\xc1\x82\xbf"
                          "\x82\xe1\x82\xbd\x82\xe6\x81\x60\x81\x42";  // さんが出ていっちゃたよ～。
const std::array<std::string, 3> kNames = {"Yamada", "Suzuki", "Sato"};

std::string DialogLine(const std::string& caption, const std::string& answer) {
  return "{\"caption\":\"" + caption + "\",\"text\":\"\",\"buttons\":\"dialog\",\"answer\":\"" +
         answer + "\"}\n";
}
const std::string kHandleDialog = DialogLine("ＭＯＲＵＫＡ　チャット", "OK");
const std::string kLogDialog = DialogLine("ＭＯＲＵＫＡ　チャットログファイル指定", "OK");

std::string Participant(int number) {
  const std::string text = "00" + std::to_string(number);
  return RecordBytes(64).Text(0, kNames[number - 1]).Text(21, text).Word(26, number).Bytes();
}
std::string Entered(int number) { return kNames[number - 1] + kEntered + "\r\n"; }
std::string Left(int number) { return kNames[number - 1] + kLeft + "\r\n"; }

// Three PCs, each with its own settings, log and working folder, on the network folder of
// the first; users 1 to 3 are registered there.
class QorChatProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    for (int n : {2, 3}) mkdir((NetDir() + "/00" + std::to_string(n)).c_str(), 0755);
    std::string users;
    for (int n = 1; n <= 3; ++n) users += test::PackedUser(n, kNames[n - 1], "login" + std::to_string(n));
    WriteBytes(NetDir() + "/regist.qor", users);
  }

  std::string NetDir() const { return pcs_[0].NetDir(); }
  std::string Chat() const { return NetDir() + "/cha/CHAT.QOR"; }
  std::string Users() const { return NetDir() + "/cha/USER.QOR"; }
  std::string Log(int number) const { return pcs_[number - 1].WorkDir() + "/chatlog.txt"; }

  // Starts user number's chat, enters under the display name and switches its log on.
  void EnterAndLog(int number) {
    const test::ProgramSandbox& pc = pcs_[number - 1];
    WriteBytes(pc.Answers(), "OK\nOK\n");
    processes_[number - 1] = pc.Start(
        "QorChat", "QorConnect 0 0 " + NetDir() + "/00" + std::to_string(number) + " qor.ini login" +
                       std::to_string(number),
        {"QOR_UI_ANSWERS=" + pc.Answers()});
    auto frame = test::WaitForFrame(*processes_[number - 1], "QorChat");
    ASSERT_TRUE(frame);
    frames_[number - 1] = frame->handle;
    PostWindowMessage(frame->handle, WM_COMMAND, kLog);
    ASSERT_TRUE(test::WaitFor([&] { return ReadBytes(pc.UiLog()) == kHandleDialog + kLogDialog; }))
        << ReadBytes(pc.UiLog());
  }

  std::array<test::ProgramSandbox, 3> pcs_;
  std::array<std::unique_ptr<QProcess>, 3> processes_;
  std::array<WindowHandle, 3> frames_{};
};

// Every line of each reaches the other two in order, as each one's log shows; leaving
// removes only that participant, and the last one takes both files with it.
TEST_F(QorChatProgramTest, ThreeInTheRoomSeeEachOthersLinesAndLeaveOneByOne) {
  for (int n = 1; n <= 3; ++n) EnterAndLog(n);
  EXPECT_EQ(ReadBytes(Chat()), ShiftedBytes(Entered(1) + Entered(2) + Entered(3)));
  EXPECT_EQ(ReadBytes(Users()), Participant(1) + Participant(2) + Participant(3));
  ASSERT_TRUE(test::WaitFor([&] { return ReadBytes(Log(1)) == Entered(2) + Entered(3); }))
      << ReadBytes(Log(1));
  ASSERT_TRUE(test::WaitFor([&] { return ReadBytes(Log(2)) == Entered(3); })) << ReadBytes(Log(2));

  EXPECT_EQ(test::CloseAndWait(*processes_[1], frames_[1]), 0);
  EXPECT_EQ(ReadBytes(Users()), Participant(1) + Participant(3));
  EXPECT_TRUE(test::WaitFor([&] { return ReadBytes(Log(1)) == Entered(2) + Entered(3) + Left(2); }))
      << ReadBytes(Log(1));
  EXPECT_TRUE(test::WaitFor([&] { return ReadBytes(Log(3)) == Left(2); })) << ReadBytes(Log(3));
  EXPECT_EQ(ReadBytes(Log(2)), Entered(3));

  EXPECT_EQ(test::CloseAndWait(*processes_[0], frames_[0]), 0);
  EXPECT_EQ(ReadBytes(Users()), Participant(3));
  EXPECT_TRUE(test::WaitFor([&] { return ReadBytes(Log(3)) == Left(2) + Left(1); })) << ReadBytes(Log(3));
  EXPECT_EQ(ReadBytes(Chat()),
            ShiftedBytes(Entered(1) + Entered(2) + Entered(3) + Left(2) + Left(1)));

  EXPECT_EQ(test::CloseAndWait(*processes_[2], frames_[2]), 0);
  EXPECT_EQ(test::ListFolder(NetDir() + "/cha"), std::vector<std::string>{});
  // Each one's pane widths stay in [Cale] of its own user settings.
  EXPECT_NE(ReadBytes(NetDir() + "/003/qor.ini").find("[Cale]\r\ncxCur="), std::string::npos)
      << ReadBytes(NetDir() + "/003/qor.ini");
}

// The log's file dialog asks before it takes an existing file through the suite's own
// message box, logged and answered from outside: No keeps logging off, Yes switches it on
// and the log goes on after what the file held.
TEST_F(QorChatProgramTest, TheLogsOverwriteQuestionIsTheSuitesOwnBox) {
  const test::ProgramSandbox& pc = pcs_[0];
  WriteBytes(Log(1), "old\r\n");
  WriteBytes(pc.Answers(), "OK\nOK\nNo\nOK\nYes\n");
  processes_[0] = pc.Start("QorChat", "QorConnect 0 0 " + NetDir() + "/001 qor.ini login1",
                           {"QOR_UI_ANSWERS=" + pc.Answers()});
  auto frame = test::WaitForFrame(*processes_[0], "QorChat");
  ASSERT_TRUE(frame);
  const std::string question = test::UiLine("ＭＯＲＵＫＡ　チャットログファイル指定",
                                            Log(1) + " は既に存在します。\\n上書きしますか？", "YesNo", "No");
  PostWindowMessage(frame->handle, WM_COMMAND, kLog);
  ASSERT_TRUE(test::WaitFor([&] { return ReadBytes(pc.UiLog()) == kHandleDialog + kLogDialog + question; }))
      << ReadBytes(pc.UiLog());
  PostWindowMessage(frame->handle, WM_COMMAND, kLog);
  const std::string yes = question.substr(0, question.rfind("\"No\"")) + "\"Yes\"}\n";
  ASSERT_TRUE(test::WaitFor([&] {
    return ReadBytes(pc.UiLog()) == kHandleDialog + kLogDialog + question + kLogDialog + yes;
  })) << ReadBytes(pc.UiLog());
  EnterAndLog(2);
  EXPECT_TRUE(test::WaitFor([&] { return ReadBytes(Log(1)) == "old\r\n" + Entered(2); })) << ReadBytes(Log(1));
  for (int n : {2, 1}) EXPECT_EQ(test::CloseAndWait(*processes_[n - 1], n == 1 ? frame->handle : frames_[1]), 0);
}

// Cancel in the handle dialog ends the program: no chat file is written.
TEST_F(QorChatProgramTest, CancelInTheHandleDialogWritesNothing) {
  const test::ProgramSandbox& pc = pcs_[0];
  WriteBytes(pc.Answers(), "Cancel\n");
  auto process = pc.Start("QorChat", "QorConnect 0 0 " + NetDir() + "/001 qor.ini login1",
                          {"QOR_UI_ANSWERS=" + pc.Answers()});
  ASSERT_TRUE(process->waitForFinished(15000));
  EXPECT_EQ(process->exitCode(), 0);
  EXPECT_EQ(ReadBytes(pc.UiLog()), DialogLine("ＭＯＲＵＫＡ　チャット", "Cancel"));
  EXPECT_EQ(test::ListFolder(NetDir() + "/cha"), std::vector<std::string>{});
  EXPECT_EQ(test::ListFolder(NetDir() + "/001"), std::vector<std::string>{});
}

// メッセージ with nobody selected starts QorMsg from the chat; leaving closes it.
TEST_F(QorChatProgramTest, TheMessageCommandStartsQorMsgAndLeavingClosesIt) {
  EnterAndLog(1);
  // Only this chat's sender counts: other tests start theirs on the same session bus.
  const auto ownSender = [&] { return test::FrameOf("QorMsg", NetDir() + "/001"); };
  PostWindowMessage(frames_[0], WM_COMMAND, kMessage);
  ASSERT_TRUE(test::WaitFor([&] { return ownSender().has_value(); }));
  EXPECT_EQ(test::CloseAndWait(*processes_[0], frames_[0]), 0);
  EXPECT_TRUE(test::WaitFor([&] { return !ownSender(); }));
  EXPECT_EQ(test::ListFolder(NetDir() + "/cha"), std::vector<std::string>{});
}

}  // namespace
}  // namespace qor
