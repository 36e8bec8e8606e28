// QorRMail and QorSMail started as their own processes and driven from outside: their
// QorConnect lines, qorwin, scripted answers and the texts they show, the quick answer's
// files in exact bytes and the composers a viewer starts and closes.
#include <sys/stat.h>

#include <QProcess>
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "messaging/cp932_texts.h"
#include "messaging/support/mail_bytes.h"
#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "platform/window_registry.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using test::ItemBytes;
using test::ListFolder;
using test::ReadBytes;
using test::Shifted;
using test::WriteBytes;

constexpr int kReply = 32771, kQuotedReply = 32772, kForward = 32773;
constexpr int kOkMail = 32776, kNgMail = 32777;
const std::vector<std::string> kClock = {"QOR_NOW=1743466530", "TZ=JST-9"};
// The written time at that moment: 2025/04/01 09:15:30, a Tuesday, day 90 from 0.
const std::string kWrittenAt = test::Le16({30, 15, 9, 1, 3, 125, 2, 90, 0});
const std::string kRcvMail = "ＭＯＲＵＫＡ　メール受信";

std::string Box(const std::string& caption, const std::string& text, const std::string& buttons,
                const std::string& answer) {
  return "{\"caption\":\"" + caption + "\",\"text\":\"" + text + "\",\"buttons\":\"" + buttons +
         "\",\"answer\":\"" + answer + "\"}\n";
}

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Yamada (001) with Suzuki (002) registered, the sample mails in Yamada's folder, a program
// folder of the viewers with a stand-in composer, and the main window the viewer reports to.
class MailViewerProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    mkdir((pc_.NetDir() + "/002").c_str(), 0755);
    test::WriteUserDirectory(pc_.NetDir(), {test::TestUser(1, "Yamada"), test::TestUser(2, "Suzuki")});
    test::WriteSampleMails(pc_.UserFolder(), 2, true);
    fs::create_directories(bin_);
    // The viewers with the print module, as a program folder of the suite has them.
    for (const char* file : {"QorRMail", "QorSMail", "libqor_print.so"}) {
      fs::copy_file(std::string(QOR_BIN_DIR) + "/" + file, bin_ + "/" + file);
    }
    fs::copy_file(test::TestProgram("viewer_standin"), bin_ + "/QorMail");
    QObject::connect(&main_, &WindowRegistration::messageReceived,
                     [this](quint32 message, qint64, qint64) { received_.push_back(message); });
  }

  std::unique_ptr<QProcess> Start(const std::string& program, int number,
                                  const std::string& answers, std::vector<std::string> env = {}) {
    WriteBytes(pc_.Answers(), answers);
    env.insert(env.end(), kClock.begin(), kClock.end());
    env.push_back("QOR_UI_ANSWERS=" + pc_.Answers());
    env.push_back("QOR_TEST_VIEWER_LOG=" + ComposerLog());
    return pc_.Start(bin_ + "/" + program, "QorConnect " + std::to_string(main_.Handle()) + " 0 " +
                                               pc_.UserFolder() + " qor.ini " +
                                               std::to_string(number) + " yamada",
                     env);
  }
  bool LogIs(const std::string& expected) {
    return test::WaitFor([&] { return ReadBytes(pc_.UiLog()) == expected; });
  }
  std::string Own(const std::string& name) const { return pc_.UserFolder() + "/" + name; }
  std::string Peer(const std::string& name) const { return pc_.NetDir() + "/002/" + name; }
  std::string ComposerLog() const { return pc_.Root() + "/composers.log"; }

  test::ProgramSandbox pc_;
  std::string bin_ = pc_.Root() + "/bin";
  WindowRegistration main_{"QorMain"};
  std::vector<quint32> received_;
};

// ＯＫメール送信 through qorwin: the answer reaches Suzuki and Yamada's sent list in exact
// bytes, the main window is told to reload the sent list, and the viewer stays. After
// MailSend was switched on and the settings reloaded, ＮＧメール送信 asks first.
TEST_F(MailViewerProgramTest, AQuickOkWritesTheReplyOnBothSidesAndReloadsTheSentList) {
  ASSERT_TRUE(main_.IsRegistered());
  const std::string ownBefore = ReadBytes(Own("rcvlst.qor"));
  auto viewer = Start("QorRMail", 7, "OK\nCancel\n");
  auto frame = test::WaitForFrame(*viewer, "QorRMail");
  ASSERT_TRUE(frame);
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, kOkMail), 0);
  const std::string done = Box(kRcvMail, "ＯＫメールを送信しました", "OK", "OK");
  ASSERT_TRUE(LogIs(done)) << ReadBytes(pc_.UiLog());

  const std::string body = Shifted(">line one\r\n>line two\r\n>\r\n" + test::cp932::kOkDesu);
  std::string delivered = ItemBytes{.peer = 1, .name = "Yamada", .a = 1, .b = 1, .title = "OK:Plan"}.Bytes();
  std::string kept = ItemBytes{.peer = 2, .name = "Suzuki", .a = 1, .b = 1, .title = "OK:Plan"}.Bytes();
  for (std::string* record : {&delivered, &kept}) record->replace(40, 18, kWrittenAt);
  EXPECT_EQ(ListFolder(pc_.NetDir() + "/002"),
            (std::vector<std::string>{"mail.qor", "rcv0001.txt", "rcvlst.qor", "rcvnum.qor"}));
  EXPECT_EQ(ReadBytes(Peer("rcvlst.qor")), delivered);
  EXPECT_EQ(ReadBytes(Peer("rcv0001.txt")), body);
  EXPECT_EQ(ReadBytes(Peer("rcvnum.qor")), test::CounterBytes(1));
  EXPECT_EQ(ReadBytes(Peer("mail.qor")), "");
  const std::string sample =
      ItemBytes{.peer = 2, .name = "Suzuki", .a = 5, .b = 7, .title = "Plan"}.Bytes();
  EXPECT_EQ(ReadBytes(Own("sndlst.qor")), sample + kept);
  EXPECT_EQ(ReadBytes(Own("snd0001.txt")), body);
  EXPECT_EQ(ReadBytes(Own("sndnum.qor")), test::CounterBytes(1));
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), ownBefore) << "the viewer marks nothing";
  ASSERT_TRUE(test::WaitFor([&] { return !received_.empty(); }));
  EXPECT_EQ(received_, std::vector<quint32>{WM_RELOAD_SENT});

  WriteBytes(Own("qor.ini"), "[Environment]\r\nMailSend=1\r\n");
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_RELOAD_SETTINGS, 0), 0);
  PostWindowMessage(frame->handle, WM_COMMAND, kNgMail);
  ASSERT_TRUE(LogIs(done + Box(kRcvMail, "ＮＧメールを送信しますか？", "OKCancel", "Cancel")))
      << ReadBytes(pc_.UiLog());
  EXPECT_EQ(ReadBytes(Peer("rcvlst.qor")), delivered);
  EXPECT_EQ(test::CloseAndWait(*viewer, frame->handle), 0);
}

// 返信 twice, 引用付き返信 and 転送 each start a composer with its line; closing the viewer
// closes all of them.
TEST_F(MailViewerProgramTest, RepliesStartComposersThatCloseWithTheViewer) {
  auto viewer = Start("QorRMail", 7, "", {"QOR_TEST_VIEWER_STAY=1"});
  auto frame = test::WaitForFrame(*viewer, "QorRMail");
  ASSERT_TRUE(frame);
  for (int command : {kReply, kReply, kQuotedReply, kForward}) {
    PostWindowMessage(frame->handle, WM_COMMAND, command);
  }
  const std::string line = "QorMail QorConnect " + std::to_string(main_.Handle()) + " " +
                           std::to_string(frame->handle) + " " + pc_.UserFolder() + " qor.ini ";
  std::vector<std::string> started = {line + "1 7 login1", line + "1 7 login1",
                                      line + "2 7 login1", line + "3 7 login1"};
  for (int i = 0; i < 4; ++i) started.push_back("registered");
  std::sort(started.begin(), started.end());
  ASSERT_TRUE(test::WaitFor([&] { return SortedLines(ReadBytes(ComposerLog())) == started; }))
      << ReadBytes(ComposerLog());
  EXPECT_EQ(test::CloseAndWait(*viewer, frame->handle), 0);
  for (int i = 0; i < 4; ++i) started.push_back("close");
  std::sort(started.begin(), started.end());
  EXPECT_TRUE(test::WaitFor([&] { return SortedLines(ReadBytes(ComposerLog())) == started; }))
      << ReadBytes(ComposerLog());
  EXPECT_TRUE(ReadBytes(pc_.UiLog()).empty());
}

// QorSMail has no answers: the posted answer commands start and send nothing; its direct print
// asks nothing; its about box through qorwin; its first placement is stored in section DspMail.
// A sent item that is gone is told and the viewer ends, writing nothing but its placement.
TEST_F(MailViewerProgramTest, QorSMailShowsTheSentCopyAndTellsAGoneOne) {
  auto viewer = Start("QorSMail", 5, "OK\n");
  auto frame = test::WaitForFrame(*viewer, "QorSMail");
  ASSERT_TRUE(frame);
  // 57608 prints at once: no print dialog comes before the about box.
  for (int command : {kQuotedReply, kForward, kOkMail, 57608}) {
    PostWindowMessage(frame->handle, WM_COMMAND, command);
  }
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, 57664), 0);
  ASSERT_TRUE(LogIs(Box("ＭＯＲＵＫＡ　送信メール　ﾊﾞｰｼﾞｮﾝ情報", "", "dialog", "OK")))
      << ReadBytes(pc_.UiLog());
  EXPECT_EQ(test::CloseAndWait(*viewer, frame->handle), 0);
  EXPECT_EQ(ReadBytes(Own("qor.ini")), "[DspMail]\r\nLeft=0\r\nTop=0\r\nRight=550\r\nBottom=450\r\n");
  EXPECT_FALSE(test::Exists(ComposerLog()));
  EXPECT_TRUE(ListFolder(pc_.NetDir() + "/002").empty());

  WriteBytes(pc_.UiLog(), "");
  // The network folder's files; the bar state goes to the machine settings.
  const auto shared = [this] {
    std::vector<std::string> files = pc_.Files();
    std::erase_if(files, [](const std::string& file) { return file.rfind("net/", 0) != 0; });
    return files;
  };
  const std::vector<std::string> files = shared();
  for (const char* program : {"QorSMail", "QorRMail"}) {
    auto gone = Start(program, 9, "OK\n");
    ASSERT_TRUE(gone->waitForFinished(20000)) << program;
    EXPECT_EQ(gone->exitCode(), 0);
  }
  const std::string text = "このメールは削除されたため表示できません。";
  EXPECT_EQ(ReadBytes(pc_.UiLog()),
            Box("ＭＯＲＵＫＡ　送信メール", text, "OK", "OK") + Box(kRcvMail, text, "OK", "OK"));
  EXPECT_EQ(shared(), files);
}

}  // namespace
}  // namespace qor
