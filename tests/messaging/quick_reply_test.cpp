/*
 * Checks the quick OK or NG answer to a received mail at two levels: the quoted body and prefixed
 * subject as plain strings, then whole deliveries into a temporary network folder. The fixture
 * registers users 1 and 2, makes user 2 the one who answers and describes a mail that came from
 * user 1. A delivery test may change that state before it calls SendQuickReply, then reads back
 * the report, the files in both user folders and the window messages recorded by the poster.
 */
#include "messaging/common/quick_reply.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "messaging/common/item_store.h"
#include "messaging/support/mail_test_support.h"

namespace qor {
namespace {

using test::ListFolder;
using test::ReadBytes;
using test::Shifted;
using test::TempFolder;

// A closing CR LF opens one more, empty line, which is quoted as a lone ">"; an empty mail
// likewise gives one quoted empty line.
TEST(QuickReplyTest, BodyQuotesEveryLineThenAddsTheAnswer) {
  const struct {
    const char* received;
    QuickAnswer answer;
    const char* reply;
  } cases[] = {
      {"line one\r\nline two", QuickAnswer::kOk, ">line one\r\n>line two\r\nＯＫです。"},
      {"", QuickAnswer::kNg, ">\r\nＮＧです。"},
      {"ends with a break\r\n", QuickAnswer::kOk, ">ends with a break\r\n>\r\nＯＫです。"},
      {"a\r\n\r\nb", QuickAnswer::kNg, ">a\r\n>\r\n>b\r\nＮＧです。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuickReplyBody(c.received, c.answer), c.reply) << c.received;
  }
}

TEST(QuickReplyTest, SubjectIsPrefixedAndCutToTheTitleField) {
  EXPECT_EQ(QuickReplySubject("Lunch?", QuickAnswer::kOk), "OK:Lunch?");
  EXPECT_EQ(QuickReplySubject("Lunch?", QuickAnswer::kNg), "NG:Lunch?");
  // 25 double-byte characters fill the field: after "OK:" only 23 fit.
  std::string full, cut;
  // 25 characters take 50 bytes; "OK:" leaves 47, so 23 characters use 46 and the odd byte stays
  // unused rather than holding half a character.
  for (int i = 0; i < 25; ++i) full += "あ";
  for (int i = 0; i < 23; ++i) cut += "あ";
  EXPECT_EQ(QuickReplySubject(full, QuickAnswer::kOk), "OK:" + cut);
}

class QuickReplyDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"/001", "/002"}) mkdir((net_.Path() + folder).c_str(), 0755);
    test::WriteUserDirectory(net_.Path(), {test::TestUser(1, "Taro"), test::TestUser(2, "Hanako")});
    sender_.user = test::TestUser(2, "Hanako");
    sender_.folder = net_ / "002/";  // as UserFolder comes on a command line
    sender_.mainWindow = 77;
    received_.kind = 2;
    received_.type = 3;
    received_.peerNumber = 1;
    received_.peerName = "Taro";
    received_.numberA = 12;
    received_.numberB = 4;
    received_.title = "Budget";
  }

  // The returned function holds this fixture's pointer, so it must not be called after the test
  // ends. It drops the last two message arguments.
  WindowPoster Poster() {
    return [this](WindowHandle window, uint32_t message, int64_t, int64_t) {
      posted_.push_back({window, message});
    };
  }

  TempFolder net_;
  MailSender sender_;
  ListRecord received_;
  std::vector<std::pair<WindowHandle, uint32_t>> posted_;
};

TEST_F(QuickReplyDeliveryTest, AnswerGoesToTheSenderOfTheMailWithItsType) {
  const DeliveryReport report =
      SendQuickReply(received_, "Agreed?\r\nYes?", QuickAnswer::kOk, sender_, Poster());
  ASSERT_TRUE(report.Complete()) << report.FailureText();
  EXPECT_EQ(report.Recipients()[0].recipient.userNumber, 1);

  ListRecord delivered;
  // Both lists start empty, so each copy gets number 1; the 12 and 4 of the answered mail are not
  // carried over. The received copy is found by number B, the sent one by number A.
  ASSERT_EQ(LoadRecordByNumber(&delivered, net_ / "001/rcvlst.qor", 1, RecordKey::kNumberB),
      RecordLookup::kFound);
  EXPECT_EQ(delivered.type, 3);
  EXPECT_EQ(delivered.title, "OK:Budget");
  EXPECT_EQ(delivered.peerNumber, 2);
  EXPECT_EQ(delivered.peerName, "Hanako");
  ListRecord sent;
  ASSERT_EQ(LoadRecordByNumber(&sent, net_ / "002/sndlst.qor", 1, RecordKey::kNumberA),
      RecordLookup::kFound);
  EXPECT_EQ(sent.type, 3);
  EXPECT_EQ(sent.peerName, "Taro");
  // ＯＫです。 in CP932.
  const std::string body = Shifted(">Agreed?\r\n>Yes?\r\n\x82\x6e\x82\x6a\x82\xc5\x82\xb7\x81\x42");
  EXPECT_EQ(ReadBytes(net_ / "001/rcv0001.txt"), body);
  EXPECT_EQ(ReadBytes(net_ / "002/snd0001.txt"), body);
  EXPECT_TRUE(test::Exists(net_ / "001/mail.qor"));
  EXPECT_EQ(posted_, (std::vector<std::pair<WindowHandle, uint32_t>>{{77, 0x404}}));
}

TEST_F(QuickReplyDeliveryTest, SenderNoLongerRegisteredIsRefusedAndNothingIsWritten) {
  received_.peerNumber = 9;
  received_.peerName = "Gone";
  const DeliveryReport report = SendQuickReply(received_, "x", QuickAnswer::kNg, sender_, Poster());
  EXPECT_TRUE(report.IsRefused());
  EXPECT_EQ(report.FailureText(), "返信先のユーザーが登録されていません：Gone");
  // regist.qor comes from SetUp, so it is expected here even though the refused reply wrote
  // nothing.
  EXPECT_EQ(ListFolder(net_.Path()), (std::vector<std::string>{"001", "002", "regist.qor"}));
  EXPECT_TRUE(ListFolder(net_ / "001").empty());
  EXPECT_TRUE(ListFolder(net_ / "002").empty());
  EXPECT_TRUE(posted_.empty());

  EXPECT_FALSE(QuickReplyRecipient(net_.Path(), 0));
  EXPECT_FALSE(QuickReplyRecipient(net_ / "001", 1)) << "no user directory there";
  EXPECT_EQ(QuickReplyRecipient(net_.Path(), 1)->name, "Taro");
}

TEST_F(QuickReplyDeliveryTest, SenderWithoutUserFolderIsToldSoBeforeAnyLookup) {
  // received_ still names registered user 1, so the empty folder is the only cause for refusal.
  sender_.folder = "";
  const DeliveryReport report = SendQuickReply(received_, "x", QuickAnswer::kOk, sender_, Poster());
  EXPECT_EQ(report.FailureText(), kNoUserFolderText);
  EXPECT_TRUE(posted_.empty());
}

}  // namespace
}  // namespace qor
