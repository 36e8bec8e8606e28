/*
 * Drives one ReceivedMessages object per test through files on disk: a test writes message.qor,
 * calls ReadMessageFile, then checks the collected text, the sender and the number a reply would
 * go to. The sender's name comes from the message header and is matched against the directory in
 * regist.qor. The text grows from read to read, while sender and reply number follow the latest
 * file alone. Reading also removes the file, so every message needs its own Arrive before the next
 * read.
 */
#include "messaging/message/common/received_messages.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "messaging/cp932_texts.h"
#include "messaging/support/mail_test_support.h"
#include "support/user_records.h"

namespace qor {
namespace {

using test::Exists;
using test::ReadBytes;
using test::Shifted;
using test::WriteBytes;

using test::cp932::kRyokai;
using test::cp932::kUketsuke;
using test::cp932::MessageHeader;

const std::string kYamadaTaro = "\x8e\x52\x93\x63 \x91\xbe\x98\x59";  // 山田 太郎

// The viewer of user 1; the directory holds 受付 twice (2 and 4) and 山田 太郎.
class ReceivedMessagesTest : public ::testing::Test {
 protected:
  // Users 2 and 4 share a name and differ in login name, so a reply number found by name alone has
  // to settle on one of them.
  void SetUp() override {
    WriteBytes(net_ / "regist.qor",
               test::PackedUser(1, "自分", "self") + test::PackedUser(2, "受付", "uketsuke") +
                   test::PackedUser(3, "山田 太郎", "yamada") +
                   test::PackedUser(4, "受付", "uketsuke2") +
                   test::PackedUser(5, "あいうえおかきくけこ", "long"));
    mkdir((net_ / "001").c_str(), 0755);
    args_.mainWindow = 77;
    // Ends in a slash, while the reply command lines expected below name the same folder without
    // one.
    args_.userFolder = net_ / "001/";
    args_.iniName = "qor.ini";
    args_.loginName = "self";
  }
  std::string MessagePath() const { return net_ / "001/message.qor"; }
  // Stores the text with every byte raised by one, the form message.qor has on disk, so tests can
  // state messages in plain CP932.
  void Arrive(const std::string& plain) const { WriteBytes(MessagePath(), Shifted(plain)); }

  test::TempFolder net_;
  ConnectArgs args_;
};

TEST_F(ReceivedMessagesTest, MessagesCollectOneBelowTheOtherAndTheReplyGoesToTheLastSender) {
  ReceivedMessages viewer(args_);
  Arrive(MessageHeader("09:05", kUketsuke) + kRyokai + "\r\n");
  MessageArrival first = viewer.ReadMessageFile();
  EXPECT_TRUE(first.found);
  EXPECT_TRUE(first.deleted);
  EXPECT_EQ(first.text, "09時05分 受付様からメッセージです\n了解\n");
  EXPECT_FALSE(Exists(MessagePath()));
  EXPECT_EQ(viewer.ReplyNumber(), 2) << "the first registered user of that name";

  Arrive(MessageHeader("10:30", kYamadaTaro) + kRyokai + "\r\n" + kRyokai + "\r\n");
  viewer.ReadMessageFile();
  EXPECT_EQ(viewer.Text(),
            "09時05分 受付様からメッセージです\n了解\n"
            "10時30分 山田 太郎様からメッセージです\n了解\n了解\n");
  EXPECT_EQ(viewer.SenderName(), "山田 太郎");
  EXPECT_EQ(viewer.ReplyNumber(), 3);
  // 77 is args_.mainWindow, 4242 the argument of this call, 3 the reply number just checked and
  // self the viewer's own login name.
  EXPECT_EQ(viewer.ReplyCommandLine(4242),
            "QorMsg QorConnect 77 4242 " + net_ / "001" + " qor.ini 3 self");
}

TEST_F(ReceivedMessagesTest, SenderIsFoundWholeFromTheHeaderHoweverTheViewWraps) {
  struct Case {
    std::string nameCp932;
    const char* name;
    int16_t reply;
  } cases[] = {
      // Twenty bytes of name: a narrow view wraps this header before "様".
      {"\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1",
       "あいうえおかきくけこ", 5},
      {kYamadaTaro, "山田 太郎", 3},
      {"\x90\x56\x90\x6c", "新人", 0},  // nobody of that name is registered
  };
  // One viewer serves all cases, so the last one also shows that an unregistered sender resets the
  // reply number: it must fall from 3 to 0.
  ReceivedMessages viewer(args_);
  for (const Case& c : cases) {
    Arrive(MessageHeader("08:00", c.nameCp932) + "x\r\n");
    viewer.ReadMessageFile();
    EXPECT_EQ(viewer.SenderName(), c.name);
    EXPECT_EQ(viewer.ReplyNumber(), c.reply) << c.name;
  }
}

TEST_F(ReceivedMessagesTest, AnEmptyFileIsRemovedAndLeavesNoOneToAnswer) {
  ReceivedMessages viewer(args_);
  Arrive(MessageHeader("09:05", kUketsuke) + kRyokai + "\r\n");
  viewer.ReadMessageFile();
  const std::string shown = viewer.Text();

  WriteBytes(MessagePath(), "");
  MessageArrival empty = viewer.ReadMessageFile();
  EXPECT_TRUE(empty.found);
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(viewer.Text(), shown);
  // The reply number drops from 2 to 0 although the earlier message stays in the text; otherwise a
  // reply could go to someone who did not send the latest file.
  EXPECT_EQ(viewer.ReplyNumber(), 0);
  EXPECT_FALSE(Exists(MessagePath()));
  EXPECT_EQ(viewer.ReplyCommandLine(1), "QorMsg QorConnect 77 1 " + net_ / "001" + " qor.ini 0 self");

  // Nothing waiting: nothing changes.
  MessageArrival none = viewer.ReadMessageFile();
  EXPECT_FALSE(none.found);
  EXPECT_EQ(viewer.Text(), shown);
}

TEST_F(ReceivedMessagesTest, SavingWritesTheTextAsShownInPlainCp932) {
  ReceivedMessages viewer(args_);
  Arrive(MessageHeader("09:05", kUketsuke) + kRyokai + "\r\n");
  viewer.ReadMessageFile();
  Arrive(MessageHeader("09:06", kUketsuke) + "ok\r\n");
  viewer.ReadMessageFile();
  ASSERT_TRUE(viewer.SaveText(net_ / "saved.txt"));
  // The text in memory ends its lines with "\n" alone; saving turns them back into "\r\n" and
  // leaves the bytes unshifted, unlike message.qor.
  EXPECT_EQ(ReadBytes(net_ / "saved.txt"), MessageHeader("09:05", kUketsuke) + kRyokai + "\r\n" +
                                               MessageHeader("09:06", kUketsuke) + "ok\r\n");
  // The folder "missing" does not exist, so the file cannot be created and the result is false.
  EXPECT_FALSE(viewer.SaveText(net_ / "missing/saved.txt"));
}

}  // namespace
}  // namespace qor
