// QorMsg, QorRMsg and QorTel started as their own processes and driven from outside: their
// QorConnect lines, posted window messages (through qorwin too), scripted answers, the
// texts they show and the files they write.
#include <sys/stat.h>

#include <QProcess>

#include <gtest/gtest.h>

#include "framework/command_ids.h"
#include "messaging/cp932_texts.h"
#include "messaging/lists/received_item_store.h"
#include "messaging/support/memo_bytes.h"
#include "messaging/support/mail_test_support.h"
#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "platform/window_registry.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"

namespace qor {
namespace {

using test::ArgumentsOf;
using test::FrameOf;
using test::ProgramSandbox;
using test::ReadBytes;
using test::Shifted;
using test::WriteBytes;
using namespace test::cp932;

constexpr int kSendCommand = 32771;
constexpr int kReplyCommand = 32771;
constexpr int kSaveCommand = 57603;
constexpr int kTelSendButton = 1000;
constexpr int kTelCancelButton = 1008;
constexpr int kViewerCloseButton = 1000;

std::string LogLine(const std::string& caption, const std::string& text,
                    const std::string& buttons, const std::string& answer) {
  return "{\"caption\":\"" + caption + "\",\"text\":\"" + text + "\",\"buttons\":\"" +
         buttons + "\",\"answer\":\"" + answer + "\"}\n";
}

std::string AboutLine(const std::string& title) {
  return LogLine(title + "　ﾊﾞｰｼﾞｮﾝ情報", "", "dialog", "OK");
}

// A PC of 山田 (001) with 受付 (002) logged in elsewhere, and the main window the
// programs report to.
class MessageProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    mkdir((pc_.NetDir() + "/002").c_str(), 0755);
    WriteBytes(pc_.NetDir() + "/regist.qor",
               test::PackedUser(1, "山田", "yamada") + test::PackedUser(2, "受付", "uketsuke"));
    WriteBytes(Peer("login.qor"), "");
    QObject::connect(&main_, &WindowRegistration::messageReceived,
                     [this](quint32 message, qint64, qint64) { received_.push_back(message); });
  }

  std::string Own(const std::string& name) const { return pc_.UserFolder() + "/" + name; }
  std::string Peer(const std::string& name) const { return pc_.NetDir() + "/002/" + name; }

  std::unique_ptr<QProcess> Start(const std::string& program, const std::string& fields,
                                  const std::string& answers) {
    WriteBytes(pc_.Answers(), answers);
    return pc_.Start(program,
                     "QorConnect " + std::to_string(main_.Handle()) + " 0 " + pc_.UserFolder() +
                         " qor.ini " + fields + "yamada",
                     {"QOR_UI_ANSWERS=" + pc_.Answers()});
  }

  bool LogIs(const std::string& expected) {
    return test::WaitFor([&] { return ReadBytes(pc_.UiLog()) == expected; },
                         std::chrono::seconds(5));
  }

  ProgramSandbox pc_;
  WindowRegistration main_{"QorMain"};
  std::vector<quint32> received_;
};

// The viewer reads the waiting message at its start and the next one on WM_READ_MESSAGE
// (posted with qorwin), deletes each, saves the text as shown, answers the last sender
// with the exact QorMsg line even in a window that wraps the header, and closes its reply
// window when it closes.
TEST_F(MessageProgramTest, QorRMsgShowsEachMessageSavesItAndAnswersTheLastSender) {
  // 200 pixels wide: the header of 受付's message wraps in the view.
  WriteBytes(Own("qor.ini"), "[RcvMsg]\r\nLeft=0\r\nTop=0\r\nRight=200\r\nBottom=300\r\n");
  const std::string first = MessageHeader("09:05", kYamada) + kDengon + "\r\n";
  const std::string second = MessageHeader("09:06", kUketsuke) + kRyokai + "\r\n";
  WriteBytes(Own("message.qor"), Shifted(first));
  auto viewer = Start("QorRMsg", "", "OK\n");
  auto frame = test::WaitForFrame(*viewer, "QorRMsg");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(test::WaitFor([&] { return !test::Exists(Own("message.qor")); }));

  WriteBytes(Own("message.qor"), Shifted(second));
  QProcess qorwin;
  qorwin.start(QOR_BIN_DIR "/qorwin", {"post", QString::number(frame->handle), "0x401"});
  ASSERT_TRUE(qorwin.waitForFinished(10000));
  EXPECT_EQ(qorwin.exitCode(), 0);
  EXPECT_TRUE(test::WaitFor([&] { return !test::Exists(Own("message.qor")); }));

  PostWindowMessage(frame->handle, WM_COMMAND, kSaveCommand);
  EXPECT_TRUE(LogIs(LogLine("名前を付けて保存", "", "dialog", "OK")));
  const std::string saved = pc_.WorkDir() + "/山田";
  EXPECT_TRUE(test::WaitFor([&] { return ReadBytes(saved) == first + second; })) << ReadBytes(saved);

  PostWindowMessage(frame->handle, WM_COMMAND, kReplyCommand);
  std::optional<WindowInfo> reply;
  ASSERT_TRUE(test::WaitFor([&] { return (reply = FrameOf("QorMsg", pc_.UserFolder())).has_value(); }));
  EXPECT_EQ(ArgumentsOf(reply->pid), "QorConnect " + std::to_string(main_.Handle()) + " " +
                                         std::to_string(frame->handle) + " " + pc_.UserFolder() +
                                         " qor.ini 2 yamada");

  EXPECT_EQ(test::CloseAndWait(*viewer, frame->handle), 0);
  EXPECT_TRUE(test::WaitFor([&] { return !FrameOf("QorMsg", pc_.UserFolder()); })) << "the reply closes too";
  EXPECT_EQ(ReadBytes(Own("qor.ini")).substr(0, 9), "[RcvMsg]\r");
  EXPECT_TRUE(received_.empty()) << "the viewer tells the main program nothing";
}

// The sender starts with the user of its line selected; without a text its send command
// does nothing; the about box and SC_CLOSE come from outside, and the window keeps its
// placement in section Msg.
TEST_F(MessageProgramTest, QorMsgSendsNothingWithoutATextAndClosesFromOutside) {
  auto sender = Start("QorMsg", "2 ", "OK\n");
  auto frame = test::WaitForFrame(*sender, "QorMsg");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, kSendCommand);
  PostWindowMessage(frame->handle, WM_COMMAND, kIdAppAbout);
  EXPECT_TRUE(LogIs(AboutLine("ＭＯＲＵＫＡ　メッセージ送信")));
  EXPECT_FALSE(test::Exists(Peer("message.qor")));
  EXPECT_EQ(test::CloseAndWait(*sender, frame->handle), 0);
  EXPECT_EQ(ReadBytes(Own("qor.ini")), "[Msg]\r\nLeft=0\r\nTop=0\r\nRight=550\r\nBottom=450\r\n");
  EXPECT_TRUE(received_.empty()) << "the message sender posts nothing";
}

// The memo form sends nothing without a caller; its ｷｬﾝｾﾙ button, pressed by WM_COMMAND,
// closes it; a fixed-size frame stores no placement.
TEST_F(MessageProgramTest, QorTelSendsNothingWithoutACallerAndItsCancelCloses) {
  auto memo = Start("QorTel", "2 ", "OK\n");
  auto frame = test::WaitForFrame(*memo, "QorTel");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, kTelSendButton);
  PostWindowMessage(frame->handle, WM_COMMAND, kSendCommand);
  PostWindowMessage(frame->handle, WM_COMMAND, kIdAppAbout);
  EXPECT_TRUE(LogIs(AboutLine("ＭＯＲＵＫＡ　電話メモ送信")));
  PostWindowMessage(frame->handle, WM_COMMAND, kTelCancelButton);
  ASSERT_TRUE(memo->waitForFinished(10000));
  EXPECT_EQ(memo->exitCode(), 0);
  EXPECT_FALSE(test::Exists(Own("qor.ini")));
  EXPECT_EQ(test::ListFolder(pc_.NetDir() + "/002"), std::vector<std::string>{"login.qor"});
  EXPECT_TRUE(received_.empty());
}

// The memo viewers started with the line the received list builds and with SentNumber:
// each reads only its own list, tells a list of the wrong length with its path (and stays
// with its empty form) and a memo that is gone, shows its own title in the About box,
// closes on 終了 and writes nothing.
TEST_F(MessageProgramTest, QorRTelAndQorSTelReadTheirOwnListAndCloseOnTheirButton) {
  WriteBytes(Own("rcvlst.qor"), std::string(300, '\0'));
  WriteBytes(Own("sndlst.qor"), test::MemoBytes(4, 9, 1));
  WriteBytes(Own("snd0004.txt"), Shifted("call back\r\n"));
  std::string line = ReceivedItemStore::ItemViewerCommandLine(
      1, main_.Handle(), 0, pc_.UserFolder() + "/", "qor.ini", 9, "yamada");
  ASSERT_EQ(line.rfind("QorRTel ", 0), 0u) << line;
  WriteBytes(pc_.Answers(), "OK\nOK\n");
  auto received = pc_.Start("QorRTel", line.substr(8), {"QOR_UI_ANSWERS=" + pc_.Answers()});
  // The list's format message tells why the memo cannot be shown; the empty form stays.
  const std::string badList = LogLine("電話メモ受信", Own("rcvlst.qor") + "ファイルの形式が違います",
                                      "OK", "OK");
  EXPECT_TRUE(LogIs(badList)) << ReadBytes(pc_.UiLog());
  auto frame = test::WaitForFrame(*received, "QorRTel");
  ASSERT_TRUE(frame);
  EXPECT_FALSE(received->waitForFinished(300)) << "the viewer keeps its empty form open";
  PostWindowMessage(frame->handle, WM_COMMAND, kViewerCloseButton);
  ASSERT_TRUE(received->waitForFinished(10000));
  EXPECT_EQ(received->exitCode(), 0);

  WriteBytes(pc_.UiLog(), "");
  WriteBytes(Own("rcvlst.qor"), test::MemoBytes(4, 9, 1));
  received = pc_.Start("QorRTel", line.substr(8), {"QOR_UI_ANSWERS=" + pc_.Answers()});
  frame = test::WaitForFrame(*received, "QorRTel");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, kIdAppAbout);
  EXPECT_TRUE(LogIs(AboutLine("ＭＯＲＵＫＡ　電話メモ受信"))) << ReadBytes(pc_.UiLog());
  PostWindowMessage(frame->handle, WM_COMMAND, kViewerCloseButton);
  ASSERT_TRUE(received->waitForFinished(10000));
  EXPECT_EQ(received->exitCode(), 0);

  WriteBytes(pc_.UiLog(), "");
  auto sent = Start("QorSTel", "4 ", "OK\n");
  frame = test::WaitForFrame(*sent, "QorSTel");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, kIdAppAbout);
  EXPECT_TRUE(LogIs(AboutLine("ＭＯＲＵＫＡ　送信電話メモ"))) << ReadBytes(pc_.UiLog());
  PostWindowMessage(frame->handle, WM_COMMAND, kViewerCloseButton);
  ASSERT_TRUE(sent->waitForFinished(10000));
  EXPECT_EQ(sent->exitCode(), 0);
  EXPECT_EQ(test::ListFolder(pc_.UserFolder()),
            (std::vector<std::string>{"rcvlst.qor", "snd0004.txt", "sndlst.qor"}));
  EXPECT_TRUE(received_.empty());

  // A memo that is gone is told, not shown as an empty memo of zeros.
  WriteBytes(pc_.UiLog(), "");
  auto gone = Start("QorSTel", "5 ", "OK\n");
  ASSERT_TRUE(gone->waitForFinished(10000));
  EXPECT_EQ(gone->exitCode(), 0);
  EXPECT_EQ(ReadBytes(pc_.UiLog()),
            LogLine("ＭＯＲＵＫＡ　送信電話メモ", "この電話メモは削除されたため表示できません。", "OK", "OK"));
}

}  // namespace
}  // namespace qor
