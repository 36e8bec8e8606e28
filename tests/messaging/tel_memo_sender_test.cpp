/*
 * Sends telephone memos from user 1 to users 2 and 3 in a temporary network folder and compares
 * the files left behind byte by byte. The fixture writes the user directory, makes the folders and
 * fixes the clock before each test, so the time in every record is known. Each send takes
 * zero-based positions in the recipient list and a poster that records window messages. Expected
 * records are built by hand and pair the sender's own number with the recipient's. The cases cover
 * plain delivery, numbering, a folder that refuses writes, bodies already present, refused input
 * and the values the form shows.
 */
#include "messaging/telmemo/common/tel_memo_sender.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "messaging/common/mail_delivery.h"
#include "messaging/cp932_texts.h"
#include "messaging/support/mail_test_support.h"
#include "support/unprivileged_call.h"
#include "messaging/user_folders.h"
#include "support/user_records.h"

namespace qor {
namespace {

using test::CounterBytes;
using test::ListFolder;
using test::ReadBytes;
using test::RecordBytes;
using test::Shifted;
using test::WriteBytes;

using test::cp932::kDengon;
using test::cp932::kSomu;
using test::cp932::kTanaka;
using test::cp932::kUketsuke;
using test::cp932::kYamada;

// Only the window and the message are kept; the poster's two further arguments are dropped and so
// stay unchecked.
struct Posted {
  WindowHandle window;
  uint32_t message;
  bool operator==(const Posted&) const = default;
};

// 受付 (1) takes a call for 山田 (2) and 田中 (3) on Tuesday 2025-04-01 at 14:07:09 (UTC).
class TelMemoSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(net_ / "regist.qor", test::PackedUser(1, "受付", "uketsuke") +
                                        test::PackedUser(2, "山田", "yamada") +
                                        test::PackedUser(3, "田中", "tanaka"));
    // The folders start empty, without counters or lists, so the first number given out in each is
    // 1 unless a test writes a counter or a body beforehand.
    for (int user : {1, 2, 3}) net_.Make(user);
    own_ = test::TestUser(1, "受付");
    args_.mainWindow = 4242;
    args_.userFolder = Folder(1) + "/";
    args_.iniName = "qor.ini";
  }
  std::string Folder(int user) const { return net_.Folder(user); }
  std::string File(int user, const std::string& name) const { return net_.File(user, name); }

  // The returned function holds the fixture's address and may be called only while the fixture
  // lives.
  WindowPoster Poster() {
    return [this](WindowHandle window, uint32_t message, int64_t, int64_t) {
      posted_.push_back({window, message});
    };
  }

  // With the default empty text a memo has no body, and no rcv or snd text file is expected for
  // it.
  static TelMemo Somu(const std::string& text = "") {
    return TelMemo{"総務", "03-1234-5678", TelRequest::kWillCallAgain, text};
  }

  // A memo record as written at the fixture's moment.
  static std::string MemoBytes(int peer, const std::string& peerName, int a, int b,
                               int request = 2) {
    // A, the sender's number, stands at 36 and B, the recipient's, at 38. The words from 40 on are
    // the fixture's moment in the manner of std::tm: second 9, minute 7, hour 14, day 1, month 3
    // counted from 0, year 2025 - 1900 = 125, weekday 2 for Tuesday, and day of the year 31 + 28 +
    // 31 = 90.
    return RecordBytes(256)
        .Byte(1, 1).Byte(2, 2).Word(12, peer).Text(14, peerName).Word(36, a).Word(38, b)
        .Word(40, 9).Word(42, 7).Word(44, 14).Word(46, 1).Word(48, 3).Word(50, 125)
        .Word(52, 2).Word(54, 90).Word(56, 0)
        .Text(76, Shifted(kSomu)).Byte(127, request).Text(128, "03-1234-5678")
        .Bytes();
  }

  // As a member it is constructed before SetUp runs, and its destructor releases the clock again
  // after each test.
  test::FixedLocalTime at_{2025, 4, 1, 14, 7, 9};
  test::UserFolders net_;
  UserRecord own_;
  ConnectArgs args_;
  std::vector<Posted> posted_;
};

TEST_F(TelMemoSenderTest, MemoToTwoColleaguesWritesEveryFileInExactBytes) {
  TelMemoSender sender(args_, own_);
  // The selection holds positions, not user numbers: 1 and 2 are the second and third directory
  // entries, users 2 and 3.
  const TelMemoSendResult result = sender.SendTelMemo(Somu(), {1, 2}, Poster());
  EXPECT_TRUE(result.Complete());
  EXPECT_EQ(result.FailureText(), "");

  for (int user : {2, 3}) {
    EXPECT_EQ(ListFolder(Folder(user)),
              (std::vector<std::string>{"mail.qor", "rcvlst.qor", "rcvnum.qor"}));
    // A runs on through the sender's own counter, 1 for user 2 and 2 for user 3, hence user - 1. B
    // is 1 for both, because each recipient counts separately.
    EXPECT_EQ(ReadBytes(File(user, "rcvlst.qor")), MemoBytes(1, kUketsuke, user - 1, 1));
    EXPECT_EQ(ReadBytes(File(user, "rcvnum.qor")), CounterBytes(1));
    EXPECT_EQ(ReadBytes(File(user, "mail.qor")), "");
  }
  EXPECT_EQ(ListFolder(Folder(1)), (std::vector<std::string>{"sndlst.qor", "sndnum.qor"}));
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")),
            MemoBytes(2, kYamada, 1, 1) + MemoBytes(3, kTanaka, 2, 1));
  EXPECT_EQ(ReadBytes(File(1, "sndnum.qor")), CounterBytes(2));
  // Two recipients still give a single message, sent to the sender's own main window.
  EXPECT_EQ(posted_, (std::vector<Posted>{{4242, WM_RELOAD_SENT}}));
}

TEST_F(TelMemoSenderTest, TextIsWrittenOncePerRecipientUnderItsOwnNumbers) {
  // User 2's counter stands at 6, so the memo becomes 7 there, while user 3 without a counter
  // starts at 1. The sent list must therefore pair 1 with 7 and 2 with 1.
  WriteBytes(File(2, "rcvnum.qor"), CounterBytes(6));
  TelMemoSender sender(args_, own_);
  ASSERT_TRUE(sender.SendTelMemo(Somu("伝言\n伝言"), {1, 2}, Poster()).Complete());
  // The line feed inside the text is stored as CR LF, and no line end is added after the last
  // line.
  const std::string body = Shifted(kDengon + "\r\n" + kDengon);
  EXPECT_EQ(ReadBytes(File(2, "rcv0007.txt")), body);
  EXPECT_EQ(ReadBytes(File(3, "rcv0001.txt")), body);
  EXPECT_EQ(ReadBytes(File(1, "snd0001.txt")), body);
  EXPECT_EQ(ReadBytes(File(1, "snd0002.txt")), body);
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")),
            MemoBytes(2, kYamada, 1, 7) + MemoBytes(3, kTanaka, 2, 1));
}

TEST_F(TelMemoSenderTest, RequestIsTheMarkedChoiceOrZero) {
  struct Case {
    TelRequest request;
    int stored;
    const char* text;
  } cases[] = {{TelRequest::kNone, 0, ""},
               {TelRequest::kCallBack, 1, "電話をいただきたい"},
               {TelRequest::kWillCallAgain, 2, "また電話します"},
               {TelRequest::kHasMessage, 3, "伝言があります"}};
  TelMemoSender sender(args_, own_);
  int numberB = 0;
  for (const Case& c : cases) {
    TelMemo memo = Somu();
    memo.request = c.request;
    ASSERT_TRUE(sender.SendTelMemo(memo, {1}, Poster()).Complete());
    // Every send goes to the same user, so both counters advance together and record n starts at
    // (n - 1) * 256: the third is read from byte 512.
    ++numberB;
    EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")).substr((numberB - 1) * 256, 256),
              MemoBytes(1, kUketsuke, numberB, numberB, c.stored));
    EXPECT_EQ(TelRequestText(c.request), c.text);
  }
}

TEST_F(TelMemoSenderTest, ARecipientFolderThatCannotBeWrittenIsToldAndTheOtherIsServed) {
  TelMemoSender sender(args_, own_);
  // The send runs under CallUnprivileged, so the folders it has to write are opened to everyone
  // and user 2's alone has its write permission removed.
  ASSERT_EQ(chmod(net_.Net().c_str(), 0755), 0);
  ASSERT_EQ(chmod(Folder(1).c_str(), 0777), 0);
  ASSERT_EQ(chmod(Folder(3).c_str(), 0777), 0);
  ASSERT_EQ(chmod(Folder(2).c_str(), 0555), 0);
  const std::string told = test::CallUnprivileged([&] {
    const TelMemoSendResult result = sender.SendTelMemo(Somu("伝言"), {1, 2}, Poster());
    return std::string(result.Complete() ? "complete" : "open") + "\n" + result.FailureText();
  });
  // The text names the counter file as the one that failed, and lists the recipient already served
  // as taken out of the selection, so that a repeated send does not reach him twice.
  EXPECT_EQ(told, "open\n電話メモを送信できなかった宛先があります。\n山田様：送信できませんでした\n  " +
                      File(2, "rcvnum.qor") + "\n送信できた宛先は選択から外しました：\n田中様");
  EXPECT_TRUE(ListFolder(Folder(2)).empty());
  EXPECT_EQ(ReadBytes(File(3, "rcvlst.qor")), MemoBytes(1, kUketsuke, 2, 1));
  EXPECT_EQ(ReadBytes(File(3, "rcv0001.txt")), Shifted(kDengon));
  // Only the memo that arrived stands in the sent list.
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")), MemoBytes(3, kTanaka, 2, 1));
  // The failed memo used up sent number 1, which is not given out again: the memo to user 3 is
  // number 2, and snd0001.txt is absent.
  EXPECT_EQ(ListFolder(Folder(1)),
            (std::vector<std::string>{"snd0002.txt", "sndlst.qor", "sndnum.qor"}));
}

// A body still kept under the counter's next number is never replaced: the memo takes the
// next free number, as a mail does.
TEST_F(TelMemoSenderTest, AStaleBodyIsKeptAndTheMemoTakesTheNextFreeNumber) {
  // There is no counter on either side, so the next number would be 1, which these bodies occupy.
  // Both sides must move on to 2, and the recipient's counter must follow.
  WriteBytes(File(2, "rcv0001.txt"), "an older memo's text");
  WriteBytes(File(1, "snd0001.txt"), "an older sent memo");
  TelMemoSender sender(args_, own_);
  const TelMemoSendResult result = sender.SendTelMemo(Somu("伝言"), {1}, Poster());
  EXPECT_TRUE(result.Complete()) << result.FailureText();
  EXPECT_EQ(ReadBytes(File(2, "rcv0001.txt")), "an older memo's text");
  EXPECT_EQ(ReadBytes(File(1, "snd0001.txt")), "an older sent memo");
  EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")), MemoBytes(1, kUketsuke, 2, 2));
  EXPECT_EQ(ReadBytes(File(2, "rcv0002.txt")), Shifted(kDengon));
  EXPECT_EQ(ReadBytes(File(1, "snd0002.txt")), Shifted(kDengon));
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")), MemoBytes(2, kYamada, 2, 2));
  EXPECT_EQ(ReadBytes(File(2, "rcvnum.qor")), CounterBytes(2));
}

TEST_F(TelMemoSenderTest, NothingSelectedOrNoUserFolderWritesNothing) {
  TelMemoSender sender(args_, own_);
  const TelMemoSendResult none = sender.SendTelMemo(Somu(), {}, Poster());
  EXPECT_TRUE(none.NothingWasSelected());
  // An empty selection is neither complete nor a failure with a text, so a caller has to ask
  // NothingWasSelected to tell it apart.
  EXPECT_FALSE(none.Complete());
  EXPECT_EQ(none.FailureText(), "") << "nothing is told";

  // The telephone number holds a character that cannot be sent. The whole memo is refused, and the
  // folder check at the end shows that no file was written for it.
  const TelMemoSendResult refused = sender.SendTelMemo(
      TelMemo{"総務", "\xf0\x9f\x98\x80", TelRequest::kNone, ""}, {1}, Poster());
  EXPECT_EQ(refused.FailureText(), "発信者、電話番号または本文に送信できない文字があります。");

  ConnectArgs unset;
  unset.recipientNumber = 2;
  const TelMemoSendResult nowhere = TelMemoSender(unset, own_).SendTelMemo(Somu(), {0}, Poster());
  EXPECT_TRUE(nowhere.NothingWasSelected()) << "no user directory, so nobody to select";
  EXPECT_TRUE(posted_.empty());
  // This one check covers all three attempts above.
  for (int user : {1, 2, 3}) EXPECT_TRUE(ListFolder(Folder(user)).empty());
}

TEST_F(TelMemoSenderTest, TheFormShowsEveryUserTheTimeAndTheOwnName) {
  WriteBytes(File(1, "qor.ini"), "[Environment]\r\nMailSend=1\r\n");
  args_.recipientNumber = 3;  // not logged in: still a recipient
  TelMemoSender sender(args_, own_);
  EXPECT_EQ(sender.Recipients().Count(), 3);
  // User 3 is preselected by position, so the number 3 becomes index 2.
  EXPECT_EQ(sender.InitialSelection(), std::vector<int>{2});
  EXPECT_EQ(sender.OpenedTimeText(), "04月01日 14時07分");
  EXPECT_EQ(sender.OwnName(), "受付");
  EXPECT_EQ(sender.CallerListPath(), File(1, "telfrom.qor"));
  EXPECT_EQ(sender.ConfirmFlag(), 1);
  // Sending needs both a first argument above zero and a caller text; either one missing is enough
  // to refuse.
  EXPECT_TRUE(TelMemoSender::CanSend(1, "総務"));
  EXPECT_FALSE(TelMemoSender::CanSend(1, ""));
  EXPECT_FALSE(TelMemoSender::CanSend(0, "総務"));
}

}  // namespace
}  // namespace qor
