// Several PCs send instant messages to one user at the same moment, while that user's
// viewer and main program look at the message file: one message file at a time, whole,
// and every message the senders were told was sent arrives exactly once.
#include <sys/stat.h>

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "messaging/message/common/message_file.h"
#include "messaging/message/common/received_messages.h"
#include "messaging/new_message_check.h"
#include "messaging/support/mail_test_support.h"
#include "messaging/user_folders.h"
#include "platform/cp932_codec.h"
#include "support/user_records.h"

namespace qor {
namespace {

using test::ChildProcess;

// The senders are users 1 to 4, so 9 keeps the recipient's folder apart from theirs.
constexpr int kRecipient = 9;
const char* const kWaitingText = "相手のメッセージファイルにメッセージがたまっています";

// Senders and the second test's reader run as processes of their own, so they compete through the
// files in the recipient's folder and not through shared memory.
class MessageRaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string users;
    for (int user = 1; user <= 4; ++user) {
      users += test::PackedUser(user, "user" + std::to_string(user), "login");
      net_.Make(user);
    }
    users += test::PackedUser(kRecipient, "受付", "uketsuke");
    test::WriteBytes(net_ / "regist.qor", users);
    net_.Make(kRecipient);
    // An empty login.qor is enough to make user 9 count as logged in. The senders get none, since
    // only a recipient has to be logged in.
    test::WriteBytes(Folder(kRecipient) + "/login.qor", "");
  }

  std::string Folder(int user) const { return net_.Folder(user); }
  std::string MessagePath() const { return Folder(kRecipient) + "/message.qor"; }

  // The meaning of arg depends on mode: with "once" it is the path of the file that gives the
  // start signal, with "each" it is the number of messages to send.
  std::unique_ptr<ChildProcess> Sender(int user, const std::string& mode, const std::string& text,
                                       const std::string& arg) const {
    return std::make_unique<ChildProcess>(std::vector<std::string>{
        test::TestProgram("send_message"), net_.Net(), std::to_string(user),
        std::to_string(kRecipient), mode, text, arg});
  }

  ConnectArgs RecipientArgs() const {
    ConnectArgs args;
    args.userFolder = Folder(kRecipient) + "/";
    return args;
  }

  test::UserFolders net_;
};

TEST_F(MessageRaceTest, TwoSendersAtTheSameMomentLeaveOneMessageAndTheOtherIsRefused) {
  // The check and the viewer outlive all ten rounds, so a new file under the same path must be
  // announced again although an earlier one already was.
  test::NewMessageCheck mainProgram(MessagePath());
  ReceivedMessages viewer(RecipientArgs());
  for (int round = 0; round < 10; ++round) {
    // The round is part of the name, so the go file left by round 3 cannot release the senders of
    // round 4 early.
    const std::string go = net_ / ("go" + std::to_string(round));
    std::unique_ptr<ChildProcess> senders[] = {Sender(1, "once", "from one", go),
                                               Sender(2, "once", "from two", go)};
    // Both processes must be up and waiting before the go file appears; otherwise the one that
    // started first could finish before the other tries.
    for (auto& sender : senders) ASSERT_EQ(sender->ReadLine(), "ready");
    test::WriteBytes(go, "");
    std::vector<std::string> told;
    for (auto& sender : senders) {
      told.push_back(sender->ReadLine().value_or("no answer"));
      EXPECT_EQ(sender->Wait(), 0);
    }
    // Any answer but "sent" from user 1 makes user 2 the presumed winner, and the next two checks
    // then catch the bad cases: two "sent" fail the refusal check, two refusals fail the "sent"
    // check.
    const int winner = told[0] == "sent" ? 1 : 2;
    EXPECT_EQ(told[winner == 1 ? 0 : 1], "sent") << "round " << round;
    EXPECT_EQ(told[winner == 1 ? 1 : 0], std::string("refused ") + kWaitingText) << round;
    // The exact listing also proves that neither sender leaves a temporary or lock file.
    EXPECT_EQ(test::ListFolder(Folder(kRecipient)),
              (std::vector<std::string>{"login.qor", "message.qor"}));

    // The winner's message whole: its header and its text.
    const std::string winnerName = "user" + std::to_string(winner);
    const std::string text =
        Cp932Codec::Decode(MessageFile::PlainBytes(test::ReadBytes(MessagePath())));
    ASSERT_GE(text.size(), 10u);
    // Offsets count UTF-8 bytes: hour digits 0-1, 時 2-4, minute digits 5-6, 分 and a space 7-10, so
    // the name starts at 11. The digits follow the real clock and are not compared.
    EXPECT_EQ(text.substr(2, 3), "時");
    EXPECT_EQ(text.substr(7, 4), "分 ");
    EXPECT_EQ(text.substr(11), winnerName + "様からメッセージです\r\nfrom " +
                                   (winner == 1 ? "one" : "two") + "\r\n");

    // The main program announces it once; the viewer shows it and removes it.
    EXPECT_TRUE(mainProgram.CheckNewMessage());
    EXPECT_FALSE(mainProgram.CheckNewMessage()) << "the same file is not announced twice";
    // Reading removes the file, which frees the path; without it both senders of the next round
    // would be refused.
    const MessageArrival arrival = viewer.ReadMessageFile();
    EXPECT_TRUE(arrival.deleted);
    EXPECT_EQ(viewer.SenderName(), winnerName);
    EXPECT_EQ(viewer.ReplyNumber(), winner);
    EXPECT_FALSE(test::Exists(MessagePath()));
  }
}

TEST_F(MessageRaceTest, FourSendersAndTheViewerAtOnceLoseNoMessage) {
  // Four senders with 25 messages each make 100, the total handed to the reader.
  constexpr int kEach = 25;
  std::unique_ptr<ChildProcess> reader = std::make_unique<ChildProcess>(std::vector<std::string>{
      test::TestProgram("take_messages"), net_.Net(), std::to_string(kRecipient),
      std::to_string(4 * kEach)});
  std::vector<std::unique_ptr<ChildProcess>> senders;
  for (int user = 1; user <= 4; ++user) {
    senders.push_back(Sender(user, "each", "text of " + std::to_string(user),
                             std::to_string(kEach)));
  }
  std::set<std::string> sent;
  for (auto& sender : senders) {
    for (const std::string& line : test::ReadAllLines(*sender)) {
      ASSERT_EQ(line.rfind("sent ", 0), 0u) << line;
      // The reported texts must differ from each other, or insert returns false; this lets the
      // texts serve as identities when compared with what was received.
      EXPECT_TRUE(sent.insert(line.substr(5)).second);
    }
    EXPECT_EQ(sender->Wait(), 0);
  }
  EXPECT_EQ(sent.size(), 4u * kEach);

  // A multiset keeps duplicates, so a message delivered twice makes the final comparison fail
  // where a set would hide it.
  std::multiset<std::string> received;
  int announced = 0;
  for (const std::string& line : test::ReadAllLines(*reader)) {
    if (line.rfind("message ", 0) == 0) {
      // "HH時MM分 userN様からメッセージです|text of N i|"
      const size_t start = line.find('|') + 1;
      // The first bar ends the header, and the length leaves out the closing bar: "...です|text of 2
      // 7|" yields "text of 2 7".
      received.insert(line.substr(start, line.size() - start - 1));
    } else if (std::sscanf(line.c_str(), "announced %d", &announced) != 1) {
      EXPECT_EQ(line, "empty");
    }
  }
  EXPECT_EQ(reader->Wait(), 0);
  EXPECT_EQ(received, std::multiset<std::string>(sent.begin(), sent.end()));
  // How often a file is announced depends on timing, so only a lower bound can be checked.
  EXPECT_GE(announced, 1);
  EXPECT_FALSE(test::Exists(MessagePath()));
  EXPECT_EQ(test::ListFolder(Folder(kRecipient)), std::vector<std::string>{"login.qor"})
      << "nothing is left behind";
}

}  // namespace
}  // namespace qor
