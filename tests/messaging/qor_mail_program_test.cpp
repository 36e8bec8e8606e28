// QorMail started as its own process and driven from outside: its QorConnect line, posted
// window messages, scripted answers and the texts it shows, and the files it delivers.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include "messaging/support/mail_test_support.h"
#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "platform/window_registry.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"

namespace qor {
namespace {

using test::ListFolder;
using test::ProgramSandbox;
using test::ReadBytes;
using test::RecordBytes;
using test::Shifted;
using test::WriteBytes;

constexpr int kSend = 32772;
constexpr int kSendConfidential = 32771;
constexpr int kSelectAll = 1013;
constexpr int kGroups = 1012;
const std::string kPlanCp932 = "\x8c\x76\x89\xe6";  // 計画

std::string LogLine(const std::string& caption, const std::string& text,
                    const std::string& buttons, const std::string& answer) {
  return "{\"caption\":\"" + caption + "\",\"text\":\"" + text + "\",\"buttons\":\"" +
         buttons + "\",\"answer\":\"" + answer + "\"}\n";
}

// A simulated PC of Yamada (001) with Suzuki (002) registered, and the main window that
// the composer reports a sent mail to.
class QorMailProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    mkdir((pc_.NetDir() + "/002").c_str(), 0755);
    test::WriteUserDirectory(pc_.NetDir(), {test::TestUser(1, "Yamada"), test::TestUser(2, "Suzuki")});
    QObject::connect(&main_, &WindowRegistration::messageReceived,
                     [this](quint32 message, qint64, qint64) { received_.push_back(message); });
  }

  std::string Own(const std::string& name) const { return pc_.UserFolder() + "/" + name; }
  std::string Peer(const std::string& name) const { return pc_.NetDir() + "/002/" + name; }

  std::unique_ptr<QProcess> Start(int mode, int number, std::vector<std::string> answers = {}) {
    std::string script;
    for (const std::string& answer : answers) script += answer + "\n";
    WriteBytes(pc_.Answers(), script);
    return pc_.Start("QorMail",
                     "QorConnect " + std::to_string(main_.Handle()) + " 0 " + pc_.UserFolder() +
                         " qor.ini " + std::to_string(mode) + " " + std::to_string(number) +
                         " yamada",
                     {"QOR_UI_ANSWERS=" + pc_.Answers()});
  }

  // Received mail B 7 from Suzuki (A 5) with its body and one attachment stored beside it.
  void WriteReceivedMail() {
    WriteBytes(Own("rcvlst.qor"), RecordBytes(256).Byte(1, 2).Byte(2, 2).Word(12, 2)
                                      .Text(14, "Suzuki").Word(36, 5).Word(38, 7)
                                      .Text(76, Shifted("Plan")).Bytes());
    WriteBytes(Own("rcv0007.txt"), Shifted("line one\r\nline two"));
    WriteBytes(Own("fil0007.lst"), RecordBytes(1024).Text(1, "C:\\docs\\plan.txt")
                                       .Text(261, kPlanCp932)
                                       .Text(312, "D:\\elsewhere\\att0001.txt").Bytes());
    WriteBytes(Own("att0001.txt"), "plan");
    WriteBytes(Own("filnum.qor"), test::CounterBytes(1));
  }

  ProgramSandbox pc_;
  WindowRegistration main_{"QorMain"};
  std::vector<quint32> received_;
};

// The record written at offset 40 is the sender's clock; the rest is fixed.
std::string WithoutTime(std::string record) {
  for (size_t at = 0; at + 256 <= record.size(); at += 256) {
    test::ExpectRecentStoredTime(record.substr(at, 256));
    record.replace(at + 40, 18, std::string(18, '\0'));
  }
  return record;
}

std::string MailRecord(int peer, const std::string& name, int a, int b, const std::string& title) {
  return RecordBytes(256).Byte(1, 2).Byte(2, 2).Word(12, peer).Text(14, name).Word(36, a)
      .Word(38, b).Text(76, Shifted(title)).Bytes();
}

// A forward of a received mail with its attachment, to everyone (全選択, which also selects
// the sender herself), sent with 送信 after a cancelled question: every file in exact bytes,
// WM_RELOAD_SENT to the main window, and the composer closes.
TEST_F(QorMailProgramTest, AForwardToTwoRecipientsReachesEveryFileAndTellsTheMainWindow) {
  ASSERT_TRUE(main_.IsRegistered());
  WriteReceivedMail();
  WriteBytes(Own("qor.ini"), "[Environment]\r\nMailSend=1\r\n");
  auto process = Start(3, 7, {"Cancel", "Cancel", "OK"});
  auto frame = test::WaitForFrame(*process, "QorMail");
  ASSERT_TRUE(frame);

  // 同報 opens the address book, here left with 取消. Nobody is preselected in a forward:
  // 送信 is disabled and does nothing.
  // Posted messages reach the frame also while the dialog is open: the next ones wait.
  PostWindowMessage(frame->handle, WM_COMMAND, kGroups);
  const std::string book = LogLine("ＭＯＲＵＫＡ　アドレス帳", "", "dialog", "Cancel");
  ASSERT_TRUE(test::WaitFor([&] { return ReadBytes(pc_.UiLog()) == book; })) << ReadBytes(pc_.UiLog());
  PostWindowMessage(frame->handle, WM_COMMAND, kSend);
  PostWindowMessage(frame->handle, WM_COMMAND, kSelectAll);
  PostWindowMessage(frame->handle, WM_COMMAND, kSend);
  const std::string question =
      book + LogLine("ＭＯＲＵＫＡ　メール送信", "送信しますか？", "OKCancel", "Cancel");
  ASSERT_TRUE(test::WaitFor([&] { return ReadBytes(pc_.UiLog()) == question; })) << ReadBytes(pc_.UiLog());
  EXPECT_EQ(ListFolder(pc_.NetDir() + "/002"), std::vector<std::string>{});

  PostWindowMessage(frame->handle, WM_COMMAND, kSend);
  ASSERT_TRUE(process->waitForFinished(15000)) << ReadBytes(pc_.UiLog());
  EXPECT_EQ(process->exitCode(), 0);
  EXPECT_EQ(ReadBytes(pc_.UiLog()),
            question + LogLine("ＭＯＲＵＫＡ　メール送信", "送信しますか？", "OKCancel", "OK"));
  EXPECT_TRUE(test::WaitFor([&] { return received_ == std::vector<quint32>{WM_RELOAD_SENT}; }));

  const std::string body = Shifted("Suzuki\x97\x6c\x82\xa9\x82\xe7\r\n>line one\r\n>line two");
  EXPECT_EQ(ListFolder(pc_.NetDir() + "/002"),
            (std::vector<std::string>{"att0001.txt", "fil0001.lst", "filnum.qor", "mail.qor",
                                      "rcv0001.txt", "rcvlst.qor", "rcvnum.qor"}));
  EXPECT_EQ(WithoutTime(ReadBytes(Peer("rcvlst.qor"))), MailRecord(1, "Yamada", 2, 1, "FWD:Plan"));
  EXPECT_EQ(ReadBytes(Peer("rcv0001.txt")), body);
  EXPECT_EQ(ReadBytes(Peer("att0001.txt")), "plan");
  EXPECT_EQ(ReadBytes(Peer("fil0001.lst")),
            RecordBytes(1024).Text(1, Own("att0001.txt")).Text(261, kPlanCp932)
                .Text(312, Peer("att0001.txt")).Bytes());
  EXPECT_EQ(ReadBytes(Peer("mail.qor")), "");
  EXPECT_EQ(ReadBytes(Peer("rcvnum.qor")), test::CounterBytes(1));
  EXPECT_EQ(ReadBytes(Peer("filnum.qor")), test::CounterBytes(1));

  // The sender is her own first recipient: her received list grows by the copy.
  const std::string ownEntry = RecordBytes(1024).Text(1, Own("att0001.txt"))
                                   .Text(261, kPlanCp932).Text(312, Own("att0002.txt")).Bytes();
  EXPECT_EQ(WithoutTime(ReadBytes(Own("rcvlst.qor")).substr(256)),
            MailRecord(1, "Yamada", 1, 1, "FWD:Plan"));
  EXPECT_EQ(ReadBytes(Own("rcv0001.txt")), body);
  EXPECT_EQ(ReadBytes(Own("att0002.txt")), "plan");
  EXPECT_EQ(ReadBytes(Own("filnum.qor")), test::CounterBytes(2));
  EXPECT_EQ(ReadBytes(Own("fil0001.lst")), ownEntry);
  EXPECT_EQ(WithoutTime(ReadBytes(Own("sndlst.qor"))),
            MailRecord(1, "Yamada", 1, 1, "FWD:Plan") + MailRecord(2, "Suzuki", 2, 1, "FWD:Plan"));
  EXPECT_EQ(ReadBytes(Own("snd0001.txt")), body);
  EXPECT_EQ(ReadBytes(Own("snd0002.txt")), body);
  EXPECT_EQ(ReadBytes(Own("sfl0001.lst")), ownEntry);
  EXPECT_EQ(ReadBytes(Own("sfl0002.lst")), ReadBytes(Peer("fil0001.lst")));
  EXPECT_EQ(ReadBytes(Own("sndnum.qor")), test::CounterBytes(2));
}

// Modes 0 to 2 from the QorConnect line: the preselection and the reply's subject decide
// whether 送信 goes; without a body the add check asks its own question, and a closed window
// writes nothing but its placement.
TEST_F(QorMailProgramTest, EachModeStartsFromItsLineAndSendsOnlyWhatItMay) {
  WriteReceivedMail();
  const auto empty = [](const std::string& send) {
    return LogLine("ＭＯＲＵＫＡ　メール送信", "本文が無いまま" + send + "しますか？", "OKCancel",
                   "Cancel");
  };
  const struct {
    int mode, number, command;
    std::string log;  // after the command
  } cases[] = {
      {0, 2, kSend, ""},  // Suzuki selected but no subject: 送信 stays disabled
      {0, 0, kSendConfidential, ""},
      {1, 7, kSend, empty("送信")},  // RE:Plan to Suzuki, no body
      {1, 7, kSendConfidential, empty("親展送信")},
      {2, 7, kSend, ""},  // the quoted body: no question, the mail goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    std::remove(pc_.UiLog().c_str());
    auto process = Start(c.mode, c.number, {"Cancel"});
    auto frame = test::WaitForFrame(*process, "QorMail");
    ASSERT_TRUE(frame);
    PostWindowMessage(frame->handle, WM_COMMAND, c.command);
    if (c.mode == 2) {
      ASSERT_TRUE(process->waitForFinished(15000));
      EXPECT_EQ(WithoutTime(ReadBytes(Peer("rcvlst.qor"))), MailRecord(1, "Yamada", 1, 1, "RE:Plan"));
      EXPECT_EQ(ReadBytes(Peer("rcv0001.txt")), Shifted(">line one\r\n>line two"));
      continue;
    }
    if (!c.log.empty()) {
      EXPECT_TRUE(test::WaitFor([&] { return ReadBytes(pc_.UiLog()) == c.log; })) << ReadBytes(pc_.UiLog());
    }
    // Closed from outside as a user's script would: qorwin posts WM_SYSCOMMAND SC_CLOSE.
    QProcess qorwin;
    qorwin.start(QOR_BIN_DIR "/qorwin",
                 {"post", QString::number(frame->handle), "0x112", "0xF060"});
    ASSERT_TRUE(qorwin.waitForFinished(10000));
    EXPECT_EQ(qorwin.exitCode(), 0);
    ASSERT_TRUE(process->waitForFinished(15000));
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_EQ(ReadBytes(pc_.UiLog()), c.log);
    EXPECT_EQ(ListFolder(pc_.NetDir() + "/002"), std::vector<std::string>{});
  }
  EXPECT_EQ(ReadBytes(pc_.UserFolder() + "/qor.ini"),
            "[Mail]\r\nLeft=0\r\nTop=0\r\nRight=550\r\nBottom=450\r\n");
}

// A forward whose second attachment lost its stored copy, to everyone, Suzuki's folder
// gone: her folder is made again, both get the mail with the first attachment, the box
// names the attachment that was not sent and the two deselected, and the composer stays open
// until it is closed.
TEST_F(QorMailProgramTest, AForwardWithoutOneAttachmentReachesEveryoneAndTellsWhatWasNotSent) {
  WriteReceivedMail();
  WriteBytes(Own("fil0007.lst"), ReadBytes(Own("fil0007.lst")) +
                                     RecordBytes(1024).Text(1, "C:\\docs\\gone.txt").Text(312, "att0009.txt").Bytes());
  ASSERT_EQ(rmdir((pc_.NetDir() + "/002").c_str()), 0);
  auto process = Start(3, 7);
  auto frame = test::WaitForFrame(*process, "QorMail");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, kSelectAll);
  PostWindowMessage(frame->handle, WM_COMMAND, kSend);
  ASSERT_TRUE(test::WaitFor([&] { return !ReadBytes(pc_.UiLog()).empty(); }));
  EXPECT_EQ(ReadBytes(pc_.UiLog()),
            LogLine("ＭＯＲＵＫＡ　メール送信",
                    "送信できなかった添付ファイルがあります。\\n  " + Own("att0009.txt") +
                        "\\n送信できた宛先は選択から外しました：\\nYamada様\\nSuzuki様",
                    "OK", "OK"));
  EXPECT_FALSE(test::FramesOf(static_cast<int>(process->processId())).empty());
  // Both have the mail and were deselected: 送信 again gives nobody a second copy.
  PostWindowMessage(frame->handle, WM_COMMAND, kSend);
  EXPECT_EQ(test::CloseAndWait(*process, frame->handle), 0);

  struct stat folder;
  ASSERT_EQ(lstat((pc_.NetDir() + "/002").c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 07777, 02775u);
  EXPECT_EQ(ListFolder(pc_.NetDir() + "/002"),
            (std::vector<std::string>{"att0001.txt", "fil0001.lst", "filnum.qor", "mail.qor",
                                      "rcv0001.txt", "rcvlst.qor", "rcvnum.qor"}));
  EXPECT_EQ(ReadBytes(Peer("att0001.txt")), "plan");
  EXPECT_EQ(ReadBytes(Peer("fil0001.lst")),
            RecordBytes(1024).Text(1, Own("att0001.txt")).Text(261, kPlanCp932)
                .Text(312, Peer("att0001.txt")).Bytes());
  EXPECT_EQ(WithoutTime(ReadBytes(Own("sndlst.qor"))),
            MailRecord(1, "Yamada", 1, 1, "FWD:Plan") + MailRecord(2, "Suzuki", 2, 1, "FWD:Plan"));
}

// A recipient whose user folder is not a folder: the box names her and what failed, and the
// composer stays open until it is closed.
TEST_F(QorMailProgramTest, ASendThatMissesItsRecipientSaysSoAndStaysOpen) {
  WriteReceivedMail();
  WriteBytes(Own("qor.ini"), "[Environment]\r\nAddCheck=0\r\n");
  ASSERT_EQ(rmdir((pc_.NetDir() + "/002").c_str()), 0);
  WriteBytes(pc_.NetDir() + "/002", "not a folder");
  auto process = Start(1, 7);
  auto frame = test::WaitForFrame(*process, "QorMail");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, kSend);
  const std::string told = LogLine("ＭＯＲＵＫＡ　メール送信",
                                   "メールを送信できなかった宛先があります。\\nSuzuki様：ユーザーフォルダがありません"
                                   "\\n  " + pc_.NetDir() + "/002",
                                   "OK", "OK");
  ASSERT_TRUE(test::WaitFor([&] { return !ReadBytes(pc_.UiLog()).empty(); }));
  EXPECT_EQ(ReadBytes(pc_.UiLog()), told);
  EXPECT_FALSE(test::FramesOf(static_cast<int>(process->processId())).empty());
  EXPECT_EQ(test::CloseAndWait(*process, frame->handle), 0);
  EXPECT_EQ(ReadBytes(Own("sndlst.qor")), "");
}

// A quoted reply to everyone (全選択: Yamada herself, Suzuki, Sato) whose counter for Sato is
// refused: the box names Sato and says that the two reached were deselected; 送信 again, once
// Sato's counter can be written, gives Sato the mail and nobody a second copy.
TEST_F(QorMailProgramTest, ASendAgainReachesOnlyTheRecipientItMissed) {
  WriteReceivedMail();
  test::WriteUserDirectory(pc_.NetDir(), {test::TestUser(1, "Yamada"), test::TestUser(2, "Suzuki"),
                                          test::TestUser(3, "Sato")});
  const std::string sato = pc_.NetDir() + "/003";
  mkdir(sato.c_str(), 0755);
  mkdir((sato + "/rcvnum.qor").c_str(), 0755);
  auto process = Start(2, 7);
  auto frame = test::WaitForFrame(*process, "QorMail");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, kSelectAll);
  PostWindowMessage(frame->handle, WM_COMMAND, kSend);
  const std::string told = LogLine("ＭＯＲＵＫＡ　メール送信",
                                   "メールを送信できなかった宛先があります。\\nSato様：送信できませんでした\\n  " +
                                       sato + "/rcvnum.qor\\n送信できた宛先は選択から外しました：\\nYamada様\\nSuzuki様",
                                   "OK", "OK");
  ASSERT_TRUE(test::WaitFor([&] { return !ReadBytes(pc_.UiLog()).empty(); }));
  EXPECT_EQ(ReadBytes(pc_.UiLog()), told);

  ASSERT_EQ(rmdir((sato + "/rcvnum.qor").c_str()), 0);
  PostWindowMessage(frame->handle, WM_COMMAND, kSend);
  ASSERT_TRUE(process->waitForFinished(15000)) << ReadBytes(pc_.UiLog());
  EXPECT_EQ(ReadBytes(pc_.UiLog()), told);
  const std::string body = Shifted(">line one\r\n>line two");
  EXPECT_EQ(WithoutTime(ReadBytes(Own("rcvlst.qor")).substr(256)), MailRecord(1, "Yamada", 1, 1, "RE:Plan"));
  EXPECT_EQ(WithoutTime(ReadBytes(Peer("rcvlst.qor"))), MailRecord(1, "Yamada", 2, 1, "RE:Plan"));
  EXPECT_EQ(WithoutTime(ReadBytes(sato + "/rcvlst.qor")), MailRecord(1, "Yamada", 4, 1, "RE:Plan"));
  EXPECT_EQ(ReadBytes(sato + "/rcv0001.txt"), body);
  EXPECT_EQ(WithoutTime(ReadBytes(Own("sndlst.qor"))),
            MailRecord(1, "Yamada", 1, 1, "RE:Plan") + MailRecord(2, "Suzuki", 2, 1, "RE:Plan") +
                MailRecord(3, "Sato", 4, 1, "RE:Plan"));
}

}  // namespace
}  // namespace qor
