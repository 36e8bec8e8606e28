// QorRList started as its own process from a program folder whose viewers are stand-ins that
// log their command lines, and driven from outside by posted messages and scripted answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/password_holder.h"
#include "messaging/support/item_bytes.h"
#include "messaging/support/mail_test_support.h"
#include "platform/window_messages.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"

namespace {

namespace fs = std::filesystem;
using qor::test::Exists;
using qor::test::ProgramSandbox;
using qor::test::ReadBytes;
using qor::test::WriteBytes;

constexpr int kUnread = 32774, kAllUnread = 32775;
const std::vector<std::string> kClock = {"QOR_NOW=1743466530", "TZ=JST-9"};
const std::string kReadAt = qor::test::kItemReadAt;

std::string Record(int state, int type, int peer, int a, int b, const std::string& readTime = std::string(18, '\0')) {
  return qor::test::ItemBytes{state, 2, type, peer, "user", a, b, "title", readTime}.Bytes();
}

// A program folder of its own: QorRList of the build beside stand-in viewers.
class RcvListProgramTest : public ::testing::Test {
 protected:
  RcvListProgramTest() {
    fs::create_directories(bin_);
    fs::copy_file(std::string(QOR_BIN_DIR) + "/QorRList", bin_ + "/QorRList");
    for (const char* viewer : {"QorRMail", "QorRTel"}) {
      fs::copy_file(qor::test::TestProgram("viewer_standin"), bin_ + "/" + viewer);
    }
    qor::test::WriteUserDirectory(pc_.NetDir(), {qor::test::TestUser(1, "me"), qor::test::TestUser(2, "user")});
  }

  std::unique_ptr<QProcess> Start(std::vector<std::string> env = {}) {
    env.insert(env.end(), kClock.begin(), kClock.end());
    env.push_back("QOR_TEST_VIEWER_LOG=" + ViewerLog());
    env.push_back("QOR_UI_ANSWERS=" + pc_.Answers());
    return pc_.Start(bin_ + "/QorRList", "QorConnect 0 0 " + pc_.UserFolder() + " qor.ini login1", env);
  }
  std::string Own(const std::string& name) const { return pc_.UserFolder() + "/" + name; }
  std::string ViewerLog() const { return pc_.Root() + "/viewers.log"; }
  std::string SentList() const { return pc_.NetDir() + "/002/sndlst.qor"; }
  static std::string Box(const std::string& caption, const std::string& text, const std::string& buttons,
                         const std::string& answer) {
    return "{\"caption\":\"" + caption + "\",\"text\":\"" + text + "\",\"buttons\":\"" + buttons +
           "\",\"answer\":\"" + answer + "\"}\n";
  }

  ProgramSandbox pc_;
  std::string bin_ = pc_.Root() + "/bin";
};

const std::string kPasswordDialog = "ＭＯＲＵＫＡ　パスワード入力";

// A wrong password shows its text and changes nothing; the right one marks the item read in
// both lists and starts the viewer with its command line; a reload after new mail deletes the
// marker and shows the new item, which 全ての未読を見る then opens.
TEST_F(RcvListProgramTest, OpensAConfidentialItemAndFollowsNewMail) {
  const std::string list = Record(0, 3, 2, 7, 11);
  WriteBytes(Own("rcvlst.qor"), list);
  WriteBytes(SentList(), Record(0, 3, 1, 7, 11));
  ASSERT_TRUE(qor::PasswordHolder().WritePasswordFile(Own("qor.qor"), "secret"));
  // The empty text typed is wrong; its box; Cancel; then OK once the password is empty.
  WriteBytes(pc_.Answers(), "OK\nOK\nCancel\nOK\n");
  auto process = Start();
  auto frame = qor::test::WaitForFrame(*process, "QorRList");
  ASSERT_TRUE(frame);
  // The password hash library comes with the first password checked, not with the start.
  const int pid = static_cast<int>(process->processId());
  EXPECT_FALSE(qor::test::MapsLibrary(pid, "libcrypt.so"));

  qor::PostWindowMessage(frame->handle, qor::WM_COMMAND, kUnread);
  const std::string refused = Box(kPasswordDialog, "パスワードが違います", "OK", "OK") +
                              Box(kPasswordDialog, "", "dialog", "Cancel");
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(pc_.UiLog()) == refused; })) << ReadBytes(pc_.UiLog());
  EXPECT_TRUE(qor::test::MapsLibrary(pid, "libcrypt.so"));
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), list);
  EXPECT_FALSE(Exists(ViewerLog()));

  fs::remove(Own("qor.qor"));  // a missing password file: the empty password
  qor::PostWindowMessage(frame->handle, qor::WM_COMMAND, kUnread);
  const std::string viewer = "QorRMail QorConnect 0 " + std::to_string(frame->handle) + " " +
                             pc_.UserFolder() + " qor.ini 11 login1\n";
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(ViewerLog()) == viewer; })) << ReadBytes(ViewerLog());
  EXPECT_EQ(ReadBytes(pc_.UiLog()), refused + Box(kPasswordDialog, "", "dialog", "OK"));
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), Record(1, 3, 2, 7, 11, kReadAt));
  EXPECT_EQ(ReadBytes(SentList()), Record(1, 3, 1, 7, 11, kReadAt));

  WriteBytes(Own("rcvlst.qor"), Record(1, 3, 2, 7, 11, kReadAt) + Record(0, 2, 2, 8, 12));
  WriteBytes(Own("mail.qor"), "");
  qor::PostWindowMessage(frame->handle, qor::WM_RELOAD_RECEIVED);
  EXPECT_TRUE(qor::test::WaitFor([&] { return !Exists(Own("mail.qor")); }));
  qor::PostWindowMessage(frame->handle, qor::WM_COMMAND, kAllUnread);
  const std::string second = "QorRMail QorConnect 0 " + std::to_string(frame->handle) + " " +
                             pc_.UserFolder() + " qor.ini 12 login1\n";
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(ViewerLog()) == viewer + second; }))
      << ReadBytes(ViewerLog());
  EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0);
  // Column widths go to the user settings when the view is destroyed.
  const std::string settings = ReadBytes(Own("qor.ini"));
  EXPECT_NE(settings.find("RcvListPosi00=100\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("RcvListPosi04=100\r\n"), std::string::npos) << settings;
}

// A viewer it started gets WM_RELOAD_SETTINGS passed on, and the close command when the list
// closes.
TEST_F(RcvListProgramTest, PassesSettingsOnToItsViewersAndClosesThem) {
  WriteBytes(Own("rcvlst.qor"), Record(0, 2, 2, 7, 11));
  auto process = Start({"QOR_TEST_VIEWER_STAY=1"});
  auto frame = qor::test::WaitForFrame(*process, "QorRList");
  ASSERT_TRUE(frame);
  qor::PostWindowMessage(frame->handle, qor::WM_COMMAND, kUnread);
  const std::string started = "QorRMail QorConnect 0 " + std::to_string(frame->handle) + " " +
                              pc_.UserFolder() + " qor.ini 11 login1\nregistered\n";
  ASSERT_TRUE(qor::test::WaitFor([&] { return ReadBytes(ViewerLog()) == started; })) << ReadBytes(ViewerLog());
  qor::PostWindowMessage(frame->handle, qor::WM_RELOAD_SETTINGS);
  const std::string relayed = started + "message " + std::to_string(qor::WM_RELOAD_SETTINGS) + "\n";
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(ViewerLog()) == relayed; })) << ReadBytes(ViewerLog());
  EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0);
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(ViewerLog()) == relayed + "close\n"; }))
      << ReadBytes(ViewerLog());
}

// A stale rcvlst.loc: its message and nothing changed; a list of a bad length: its message
// once, also after another reload of the same file.
TEST_F(RcvListProgramTest, StaleLockAndBadLengthAreToldOnce) {
  WriteBytes(Own("rcvlst.qor"), std::string(300, 'x'));
  WriteBytes(Own("rcvlst.loc"), "003");
  auto process = Start();
  auto frame = qor::test::WaitForFrame(*process, "QorRList");
  ASSERT_TRUE(frame);
  const std::string timeout = Box("ＭＯＲＵＫＡ　受信簿", Own("rcvlst.loc") + " タイムオーバ！！", "OK", "OK");
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(pc_.UiLog()) == timeout; })) << ReadBytes(pc_.UiLog());
  EXPECT_EQ(ReadBytes(Own("rcvlst.loc")), "003");
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), std::string(300, 'x'));

  fs::remove(Own("rcvlst.loc"));
  const std::string bad = Box("ＭＯＲＵＫＡ　受信簿", Own("rcvlst.qor") + "ファイルの形式が違います", "OK", "OK");
  for (int reload = 0; reload < 2; ++reload) {
    WriteBytes(Own("mail.qor"), "");
    qor::PostWindowMessage(frame->handle, qor::WM_RELOAD_RECEIVED);
    EXPECT_TRUE(qor::test::WaitFor([&] { return !Exists(Own("mail.qor")); }));
  }
  EXPECT_EQ(ReadBytes(pc_.UiLog()), timeout + bad);
  EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0);
}

// The list is filled after the frame's first paint, and also when it starts minimised, where no
// paint comes: with no message posted, the list's load tells its bad length.
TEST_F(RcvListProgramTest, FillsItsListShownAndMinimised) {
  for (const char* show : {"1", "2", "6"}) {
    fs::remove(pc_.UiLog());
    WriteBytes(Own("rcvlst.qor"), std::string(300, 'x'));
    auto process = Start({std::string("QOR_SHOW=") + show});
    auto frame = qor::test::WaitForFrame(*process, "QorRList");
    ASSERT_TRUE(frame) << show;
    const std::string bad = Box("ＭＯＲＵＫＡ　受信簿", Own("rcvlst.qor") + "ファイルの形式が違います", "OK", "OK");
    EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(pc_.UiLog()) == bad; })) << show << ReadBytes(pc_.UiLog());
    EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0) << show;
  }
}

}  // namespace
