/*
 * Drives MessageSender without a window, against a network folder that holds a user directory and
 * one folder per user. Loaded() builds the recipient list from the directory and the login.qor
 * files, Rows() turns user numbers into rows of that list, and WriteMessageFiles() takes those
 * rows and writes message.qor into the recipients' folders. Its report is compared as text, and
 * the folders are then read back byte by byte. Rows belong to the list they were taken from, so
 * the tests fetch them before they change who is logged in.
 */
#include "messaging/message/common/message_sender.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "messaging/common/mail_delivery.h"
#include "messaging/message/common/message_file.h"
#include "messaging/cp932_texts.h"
#include "messaging/support/mail_test_support.h"
#include "platform/message_box.h"
#include "support/user_records.h"
#include "support/unprivileged_call.h"
#include "messaging/user_folders.h"

namespace qor {
namespace {

using test::Exists;
using test::ReadBytes;
using test::Shifted;
using test::WriteBytes;

// "09時05分 受付様からメッセージです\r\n了解\r\n"
const std::string kUketsukeMessage =
    test::cp932::MessageHeader("09:05", test::cp932::kUketsuke) + test::cp932::kRyokai + "\r\n";

// Users 1 受付 (the sender), 2 山田, 3 田中 and 4 佐藤; all but 田中 logged in.
class MessageSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(net_ / "regist.qor", test::PackedUser(1, "受付", "uketsuke") +
                                        test::PackedUser(2, "山田", "yamada") +
                                        test::PackedUser(3, "田中", "tanaka") +
                                        test::PackedUser(4, "佐藤", "sato"));
    // 田中 gets a folder and a directory record but no login.qor, so his absence from a list comes
    // from the login check and not from a missing folder.
    for (int user : {1, 2, 3, 4}) net_.Make(user);
    for (int user : {1, 2, 4}) LogIn(user);
    own_ = test::TestUser(1, "受付");
    args_.userFolder = Folder(1) + "/";
    args_.iniName = "qor.ini";
  }
  std::string Folder(int user) const { return net_.Folder(user); }
  std::string MessagePath(int user) const { return Folder(user) + "/message.qor"; }
  void LogIn(int user) const { WriteBytes(Folder(user) + "/login.qor", ""); }

  // The list is a snapshot of who is logged in at this moment. Tests that remove a login.qor
  // afterwards get a sender whose list is out of date, as when a colleague leaves while the window
  // is open.
  MessageSender Loaded() const {
    MessageSender sender(args_, own_);
    sender.LoadRecipientList();
    return sender;
  }
  static std::vector<std::string> Names(const MessageSender& sender) {
    std::vector<std::string> names;
    for (int i = 0; i < sender.Recipients().Count(); ++i) {
      names.push_back(sender.Recipients().At(i).name);
    }
    return names;
  }
  // The rows of the given user numbers.
  static std::vector<int> Rows(const MessageSender& sender, std::vector<int32_t> users) {
    return sender.Recipients().SelectItemsByData(users);
  }

  // Supplies the 09:05 of the message header; with the running clock the exact byte comparisons
  // would fail.
  test::FixedLocalTime at_{2025, 4, 1, 9, 5};
  test::UserFolders net_;
  UserRecord own_;
  ConnectArgs args_;
};

TEST_F(MessageSenderTest, RecipientListOffersTheLoggedInUsersInDirectoryOrder) {
  MessageSender sender = Loaded();
  EXPECT_EQ(Names(sender), (std::vector<std::string>{"受付", "山田", "佐藤"}));
  // Row and user number part ways after 山田: row 2 holds user 4, because user 3 is left out.
  for (int row = 0; row < sender.Recipients().Count(); ++row) {
    EXPECT_EQ(sender.Recipients().At(row).userNumber, (std::vector<int>{1, 2, 4})[row]);
  }
  // A trailing partial record is ignored without the length message.
  std::vector<std::string> shown;
  SetMessagePresenter([&](const MessageRequest& request) {
    shown.push_back(request.text);
    return MessageAnswer::kOk;
  });
  WriteBytes(net_ / "regist.qor", ReadBytes(net_ / "regist.qor") + std::string(30, 'x'));
  EXPECT_EQ(Loaded().Recipients().Count(), 3);
  std::remove((net_ / "regist.qor").c_str());
  EXPECT_EQ(Loaded().Recipients().Count(), 0);
  // The presenter refers to the local vector, so it has to be taken out before this test returns.
  SetMessagePresenter(nullptr);
  EXPECT_TRUE(shown.empty());
}

TEST_F(MessageSenderTest, RecipientNumberPreselectsALoggedInUserOnly) {
  struct Case {
    int recipientNumber;
    // User 2 stands in row 1 and user 4 in row 2. User 3 is not logged in, and 0 and 99 match
    // nobody, so these three select nothing.
    std::vector<int> rows;
  } cases[] = {{2, {1}}, {4, {2}}, {3, {}}, {0, {}}, {99, {}}};
  for (const Case& c : cases) {
    args_.recipientNumber = c.recipientNumber;
    EXPECT_EQ(Loaded().InitialSelection(), c.rows) << c.recipientNumber;
  }
}

TEST_F(MessageSenderTest, GroupMembersSelectExactlyTheLoggedInOnes) {
  // The address book hands the chosen group's member numbers to the recipient list.
  MessageSender sender = Loaded();
  // User 4 is in row 2, 3 is not listed and 2 is in row 1. The result is in row order, and the
  // repeated 4 counts once.
  EXPECT_EQ(Rows(sender, {4, 3, 2, 4}), (std::vector<int>{1, 2}));
  EXPECT_EQ(sender.Recipients().FindItemByData(-1, 4), 2);
  EXPECT_EQ(sender.Recipients().FindItemByData(2, 1), 0) << "the search wraps round";
  // A user who is not listed gives -1, even though the search goes round.
  EXPECT_EQ(sender.Recipients().FindItemByData(0, 3), -1);
}

// The message sender's groups are the composer's: a deletion goes through grplst.Sav under
// grplst.loc and leaves the memo store's SaveFile.Sav of the same folder alone.
TEST_F(MessageSenderTest, GroupsAreDeletedAsTheComposerDeletesThem) {
  const std::string memoCopy = Folder(1) + "/SaveFile.Sav";
  WriteBytes(memoCopy, "the memo store's copy");
  MessageSender sender = Loaded();
  AddressBook book = sender.GroupBook();
  ASSERT_TRUE(book.CreateGroup("営業", {GroupMember::FromUser(test::TestUser(2, "Yamada"))}));
  ASSERT_TRUE(book.CreateGroup("経理", {GroupMember::FromUser(test::TestUser(4, "Sato"))}));
  ASSERT_EQ(book.LoadGroupList(book.GroupListPath()), 1);
  const std::string list = ReadBytes(book.GroupListPath());
  // Two records of 256 bytes. The check must stop the test on a shorter file, because substr(256)
  // below would throw.
  ASSERT_EQ(list.size(), 512u);
  ASSERT_TRUE(book.DeleteGroup(0));
  EXPECT_EQ(ReadBytes(book.GroupListPath()), list.substr(256));
  EXPECT_EQ(ReadBytes(memoCopy), "the memo store's copy");
  EXPECT_FALSE(Exists(Folder(1) + "/grplst.Sav"));
  EXPECT_FALSE(Exists(Folder(1) + "/grplst.loc"));
  EXPECT_FALSE(Exists(book.MemberListPath(1)));
  // Index 0 now means 経理, which moved up when 営業 was deleted. Its member is user 4, found in row 2
  // of the recipient list.
  ASSERT_TRUE(book.ReadSelectedGroupMembers(0));
  EXPECT_EQ(Rows(sender, book.MemberNumbers()), std::vector<int>{2});
}

TEST_F(MessageSenderTest, OneRecipientGetsTheMessageFileInExactBytes) {
  MessageSender sender = Loaded();
  MessageSendReport report = sender.WriteMessageFiles(Rows(sender, {2}), "了解");
  EXPECT_TRUE(report.Complete());
  EXPECT_EQ(report.FailureText(), "");
  EXPECT_EQ(ReadBytes(MessagePath(2)), Shifted(kUketsukeMessage));
  // The complete folder listing also shows that the send leaves no working file behind.
  EXPECT_EQ(test::ListFolder(Folder(2)), (std::vector<std::string>{"login.qor", "message.qor"}));
}

TEST_F(MessageSenderTest, MessageToOneselfGoesToTheOwnFolder) {
  MessageSender sender = Loaded();
  EXPECT_TRUE(sender.WriteMessageFiles(Rows(sender, {1}), "了解").Complete());
  EXPECT_EQ(ReadBytes(MessagePath(1)), Shifted(kUketsukeMessage));
}

TEST_F(MessageSenderTest, OneRecipientNotReachedIsToldAndTheWindowStaysOpen) {
  MessageSender sender = Loaded();
  // Both selections are taken while the list has three rows. 佐藤 in row 2 is tried first, because
  // the failed send to 山田 reloads the list and leaves just rows 0 and 1.
  const std::vector<int> yamada = Rows(sender, {2});
  const std::vector<int> sato = Rows(sender, {4});
  WriteBytes(MessagePath(4), "waiting");
  std::remove((Folder(2) + "/login.qor").c_str());  // logged out since the list was loaded

  MessageSendReport waiting = sender.WriteMessageFiles(sato, "了解");
  EXPECT_FALSE(waiting.Complete());
  EXPECT_EQ(waiting.FailureText(), "相手のメッセージファイルにメッセージがたまっています");
  // 佐藤 is still logged in, so the list is still right and is not reloaded.
  EXPECT_FALSE(waiting.recipientsReloaded);
  EXPECT_EQ(ReadBytes(MessagePath(4)), "waiting") << "the waiting message is left untouched";

  MessageSendReport away = sender.WriteMessageFiles(yamada, "了解");
  EXPECT_FALSE(away.Complete());
  EXPECT_EQ(away.FailureText(), "相手のＭＯＲＵＫＡが起動されていません");
  EXPECT_TRUE(away.recipientsReloaded);
  EXPECT_EQ(Names(sender), (std::vector<std::string>{"受付", "佐藤"}));
  EXPECT_FALSE(Exists(MessagePath(2)));
}

TEST_F(MessageSenderTest, SeveralRecipientsNameThoseNotReached) {
  MessageSender sender = Loaded();
  const std::vector<int> rows = Rows(sender, {1, 2, 4});
  std::remove((Folder(2) + "/login.qor").c_str());
  WriteBytes(MessagePath(4), "waiting");
  // Rows 0, 1 and 2 in one send: a recipient who fails does not stop the others, and the report
  // names the failures in row order, each with its own reason.
  MessageSendReport report = sender.WriteMessageFiles(rows, "了解");
  EXPECT_FALSE(report.Complete());
  EXPECT_EQ(report.FailureText(),
            "メッセージを送れなかった宛先があります。\n"
            "山田様：相手のＭＯＲＵＫＡが起動されていません\n"
            "佐藤様：相手のメッセージファイルにメッセージがたまっています");
  EXPECT_FALSE(report.recipientsReloaded) << "several recipients keep the list as it is";
  EXPECT_EQ(ReadBytes(MessagePath(1)), Shifted(kUketsukeMessage)) << "the free one got it";
  EXPECT_FALSE(Exists(MessagePath(2)));
  EXPECT_EQ(ReadBytes(MessagePath(4)), "waiting");
}

TEST_F(MessageSenderTest, AMessageFileThatCannotBeCreatedIsToldWithItsPath) {
  MessageSender sender = Loaded();
  const std::vector<int> rows = Rows(sender, {2});
  // The caller without privileges must be able to pass through the network folder, or the send
  // would fail before it reaches 山田's folder.
  ASSERT_EQ(chmod(net_.Net().c_str(), 0755), 0);
  ASSERT_EQ(chmod(Folder(2).c_str(), 0555), 0);  // logged in, but the folder is read-only
  // Root ignores permission bits, so the send runs without privileges to make the read-only folder
  // count. The "complete " prefix would spoil the comparison if the report claimed success.
  EXPECT_EQ(test::CallUnprivileged([&] {
              MessageSendReport report = sender.WriteMessageFiles(rows, "了解");
              return std::string(report.Complete() ? "complete " : "") + report.FailureText();
            }),
            "メッセージファイルを作成できませんでした：" + MessagePath(2));
  EXPECT_FALSE(Exists(MessagePath(2)));
}

TEST_F(MessageSenderTest, RefusalsAndTheSendCommandsState) {
  // Sending needs at least one selected recipient and a text that is not empty.
  EXPECT_FALSE(MessageSender::CanSend(0, "了解"));
  EXPECT_FALSE(MessageSender::CanSend(1, ""));
  EXPECT_TRUE(MessageSender::CanSend(2, "了解"));

  MessageSender sender = Loaded();
  // This character does not exist in cp932. The message is refused as a whole and 山田 gets no file,
  // rather than a text with a substitute in it.
  EXPECT_EQ(sender.WriteMessageFiles(Rows(sender, {2}), "\xf0\x9f\x98\x80").FailureText(),
            "メッセージに送信できない文字があります。");
  EXPECT_FALSE(Exists(MessagePath(2)));

  ConnectArgs unset;
  MessageSender nowhere(unset, own_);
  EXPECT_EQ(nowhere.LoadRecipientList(), 0);
  // Row 0 does not exist in the empty list, yet the answer is the text about the user folder, so
  // that condition takes precedence over the recipients.
  EXPECT_EQ(nowhere.WriteMessageFiles({0}, "了解").FailureText(), kNoUserFolderText);
}

TEST_F(MessageSenderTest, ConfirmFlagComesFromTheUserSettings) {
  // Without a qor.ini in the user folder the flag is 0. A new sender is built after the file is
  // written, so the test says nothing about a sender that already exists.
  EXPECT_EQ(MessageSender(args_, own_).ConfirmFlag(), 0);
  WriteBytes(Folder(1) + "/qor.ini", "[Environment]\r\nMailSend=1\r\n");
  EXPECT_EQ(MessageSender(args_, own_).ConfirmFlag(), 1);
}

}  // namespace
}  // namespace qor
