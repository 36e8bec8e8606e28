// The sent-items list's model: deleting as a compaction that keeps a send appended meanwhile,
// withdrawing an unread item from its recipient, and the viewers' lines, in file bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <set>
#include <thread>

#include "messaging/common/mail_delivery.h"
#include "messaging/lists/received_item_store.h"
#include "messaging/lists/sent_item_store.h"
#include "platform/network_folder.h"
#include "platform/paths.h"
#include "support/message_capture.h"
#include "messaging/support/item_bytes.h"
#include "messaging/support/mail_test_support.h"
#include "support/unprivileged_call.h"

namespace {

using qor::SentItemStore;
using qor::test::Bytes;
using qor::test::Exists;
using qor::test::ReadBytes;
using qor::test::WriteBytes;
using Item = qor::test::ItemBytes;

constexpr int kMe = 1;

class SentItemsTest : public ::testing::Test {
 protected:
  SentItemsTest() {
    WriteBytes(Own("sndlst.qor"), "");
    WriteBytes(Peer(2, "rcvlst.qor"), "");
  }
  std::string Own(const std::string& name) const { return net_ / ("001/" + name); }
  std::string Peer(int number, const std::string& name) const {
    return net_ / ("00" + std::to_string(number) + "/" + name);
  }
  std::string UserFolder() const { return net_ / "001/"; }

  // The sent copy (peer: the recipient) and the recipient's copy (peer: me) of one item.
  static Item Sent(int recipient, int a, int b, int state = 0, int kind = 2) {
    return {state, kind, 2, recipient, "user" + std::to_string(recipient), a, b, "title " + std::to_string(a)};
  }
  static Item ReceivedCopy(Item item) {
    item.peer = kMe;
    item.name = "me";
    return item;
  }

  qor::test::TempFolder net_;
};

TEST_F(SentItemsTest, ColumnsAndViewerLines) {
  WriteBytes(Own("sndlst.qor"), Sent(2, 7, 11, 1).Bytes() + Sent(2, 8, 12, 0, 1).Bytes());
  SentItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  ASSERT_EQ(store.Count(), 2);
  EXPECT_FALSE(Exists(Own("sndlst.loc")));
  std::vector<std::string> headings, texts;
  for (const auto& column : SentItemStore::Columns()) {
    headings.emplace_back(column.heading);
    texts.push_back(column.text(store.Items().GetAt(1)));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"状態", "送信日時", "送信先", "タイトル", "受信日時"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"未読", "2024/06/15 09:30", "user2様", "title 8様から電話です", ""}));
  EXPECT_EQ(SentItemStore::ItemViewerCommandLine(2, 10, 20, "/n/001/", "qor.ini", 7, "me"),
            "QorSMail QorConnect 10 20 /n/001 qor.ini 7 me");
  EXPECT_EQ(SentItemStore::ItemViewerCommandLine(1, 10, 20, "/n/001", "qor.ini", 8, "me"),
            "QorSTel QorConnect 10 20 /n/001 qor.ini 8 me");
}

// Deleting: read items go with their own files only; an unread one is withdrawn on Yes (the
// recipient's record matched by number A, number B and peer, its body, attachment list and
// stored copies gone) and kept there on No.
TEST_F(SentItemsTest, DeletingWithdrawsUnreadItemsOnYesOnly) {
  qor::test::MessageCapture boxes;
  const Item read = Sent(2, 1, 21, 1), withdrawn = Sent(2, 2, 22), kept = Sent(2, 3, 23), left = Sent(2, 4, 24);
  WriteBytes(Own("sndlst.qor"), read.Bytes() + withdrawn.Bytes() + kept.Bytes() + left.Bytes());
  for (int a : {1, 2, 3}) {
    WriteBytes(Own("snd000" + std::to_string(a) + ".txt"), "body");
    WriteBytes(Own("sfl000" + std::to_string(a) + ".lst"), "list");
  }
  // Before the recipient's copy: the same numbers from another sender.
  Item decoy = ReceivedCopy(withdrawn);
  decoy.peer = 5;
  const std::string others = decoy.Bytes() + ReceivedCopy(kept).Bytes();
  WriteBytes(Peer(2, "rcvlst.qor"), others + ReceivedCopy(withdrawn).Bytes() + ReceivedCopy(left).Bytes());
  WriteBytes(Peer(2, "rcv0022.txt"), "body");
  WriteBytes(Peer(2, "rcv0023.txt"), "body");
  WriteBytes(Peer(2, "fil0022.lst"), Bytes(1024, {{0, "C:\\x.doc"}, {262, "x"}, {312, "att0009.doc"}}));
  WriteBytes(Peer(2, "att0009.doc"), "a");

  SentItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  for (int i : {0, 1, 2}) store.Items().GetAt(i).deleteMark = 1;
  std::vector<int> asked;
  ASSERT_EQ(store.DeleteSentItems([&](const qor::ListRecord& r) {
    asked.push_back(r.numberA);
    return r.numberA == 2;
  }), 1);
  EXPECT_EQ(asked, (std::vector<int>{3, 2}));
  EXPECT_EQ(ReadBytes(Own("sndlst.qor")), left.Bytes());
  EXPECT_EQ(store.Count(), 1);
  for (const char* gone : {"snd0001.txt", "snd0002.txt", "snd0003.txt", "sfl0001.lst", "sfl0003.lst",
                           "sndlst.sav", "sndlst.loc"}) {
    EXPECT_FALSE(Exists(Own(gone))) << gone;
  }
  EXPECT_EQ(ReadBytes(Peer(2, "rcvlst.qor")), others + ReceivedCopy(left).Bytes());
  for (const char* gone : {"rcv0022.txt", "fil0022.lst", "att0009.doc", "rcvlst.sav", "rcvlst.loc"}) {
    EXPECT_FALSE(Exists(Peer(2, gone))) << gone;
  }
  EXPECT_TRUE(Exists(Peer(2, "rcv0023.txt")));
  EXPECT_TRUE(boxes.Texts().empty());
}

// A withdrawal that finds the item read is refused with its text and changes nothing there;
// one whose recipient list is locked is told and changes nothing either.
TEST_F(SentItemsTest, AWithdrawalNeverChangesAReadOrLockedList) {
  qor::test::MessageCapture boxes;
  const Item item = Sent(2, 2, 22);
  Item readThere = ReceivedCopy(item);
  readThere.state = 1;
  WriteBytes(Peer(2, "rcvlst.qor"), readThere.Bytes());
  WriteBytes(Peer(2, "rcv0022.txt"), "body");
  WriteBytes(Own("sndlst.qor"), item.Bytes());
  SentItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  EXPECT_EQ(store.Withdraw(store.Items().GetAt(0)), SentItemStore::Withdrawal::kAlreadyRead);
  EXPECT_EQ(ReadBytes(Peer(2, "rcvlst.qor")), readThere.Bytes());
  EXPECT_TRUE(Exists(Peer(2, "rcv0022.txt")));
  EXPECT_FALSE(Exists(Peer(2, "rcvlst.sav")));

  WriteBytes(Peer(2, "rcvlst.qor"), ReceivedCopy(item).Bytes());
  WriteBytes(Peer(2, "rcvlst.loc"), "002");
  EXPECT_EQ(store.Withdraw(store.Items().GetAt(0)), SentItemStore::Withdrawal::kFailed);
  EXPECT_EQ(ReadBytes(Peer(2, "rcvlst.qor")), ReceivedCopy(item).Bytes());
  EXPECT_TRUE(Exists(Peer(2, "rcv0022.txt")));
  ASSERT_GE(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts().front(), "送信先でメールを読まれたので、削除できませんでした");
  EXPECT_EQ(boxes.Texts().back(), "送信先のメールを削除できませんでした");
}

// A list that cannot be rewritten keeps its records and their files, and the marks go.
TEST_F(SentItemsTest, ADeletionWithoutTheLockKeepsEverything) {
  qor::test::MessageCapture boxes;
  const std::string list = Sent(2, 1, 21).Bytes();
  WriteBytes(Own("sndlst.qor"), list);
  WriteBytes(Own("snd0001.txt"), "body");
  SentItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  store.Items().GetAt(0).deleteMark = 1;
  WriteBytes(Own("sndlst.loc"), "001");
  EXPECT_EQ(store.DeleteSentItems([](const qor::ListRecord&) { return true; }), 0);
  EXPECT_EQ(ReadBytes(Own("sndlst.qor")), list);
  EXPECT_TRUE(Exists(Own("snd0001.txt")));
  EXPECT_EQ(store.Items().GetAt(0).deleteMark, 0);
}

// A deletion from either item list whose work copy cannot be made (its name taken by a
// folder) or whose replace is refused (a sticky folder where another user owns the list)
// keeps the list byte for byte with every body and attachment list, and tells the user.
TEST_F(SentItemsTest, AFailedDeletionFromEitherListKeepsEverythingAndTellsIt) {
  struct Side {
    const char* list;
    const char* work;
    std::vector<const char*> files;  // the item's body and attachment list
    std::string copyFailed;          // told when the work copy cannot be made
    std::string replaceFailed;       // told when the replace is refused
    std::function<int(const std::string& userFolder)> deleteFirst;
  };
  const std::string received = Own("rcvlst.qor");
  const Side sides[] = {
      {"rcvlst.qor", "rcvlst.sav", {"rcv0011.txt", "fil0011.lst"},
       "受信簿ファイル " + received + " の\n複写に失敗しました（5）", "受信簿の削除に失敗しました！！",
       [](const std::string& userFolder) {
         qor::ReceivedItemStore store(userFolder, "001");
         if (store.Load() != 1 || store.Count() != 2) return -1;
         store.Items().GetAt(0).deleteMark = 1;
         return store.DeleteReceivedItems();
       }},
      {"sndlst.qor", "sndlst.sav", {"snd0007.txt", "sfl0007.lst"}, "送信簿の削除に失敗しました！！",
       "送信簿の削除に失敗しました！！",
       [](const std::string& userFolder) {
         SentItemStore store(userFolder, "001");
         if (store.Load() != 1 || store.Count() != 2) return -1;
         store.Items().GetAt(0).deleteMark = 1;
         return store.DeleteSentItems([](const qor::ListRecord&) { return false; });
       }},
  };
  enum class Failure { kWorkCopyIsAFolder, kReplaceRefused };
  for (const Side& side : sides) {
    for (const Failure failure : {Failure::kWorkCopyIsAFolder, Failure::kReplaceRefused}) {
      SCOPED_TRACE(std::string(side.list) +
                   (failure == Failure::kWorkCopyIsAFolder ? " work copy" : " replace"));
      const std::string list = Sent(2, 7, 11, 1).Bytes() + Sent(3, 8, 12, 1).Bytes();
      WriteBytes(Own(side.list), list);
      for (const char* file : side.files) WriteBytes(Own(file), file);
      std::string told;
      if (failure == Failure::kWorkCopyIsAFolder) {
        std::filesystem::create_directory(Own(side.work));
        qor::test::MessageCapture boxes;
        EXPECT_EQ(side.deleteFirst(UserFolder()), 0);
        for (const std::string& text : boxes.Texts()) told += text;
        std::filesystem::remove(Own(side.work));
      } else {
        // Only an ordinary user is refused the replace; root may replace anything.
        if (geteuid() != 0) continue;
        chmod(net_.Path().c_str(), 0755);
        chmod(Own("").c_str(), 01777);
        chmod(Own(side.list).c_str(), 0666);
        const std::string folder = UserFolder();
        told = qor::test::CallUnprivileged([&] {
          qor::test::MessageCapture boxes;
          std::string texts = side.deleteFirst(folder) == 0 ? "" : "deleted ";
          for (const std::string& text : boxes.Texts()) texts += text;
          return texts;
        });
        chmod(Own("").c_str(), 0755);
      }
      EXPECT_EQ(told, failure == Failure::kWorkCopyIsAFolder ? side.copyFailed : side.replaceFailed);
      EXPECT_EQ(ReadBytes(Own(side.list)), list);
      for (const char* file : side.files) EXPECT_EQ(ReadBytes(Own(file)), file) << file;
      EXPECT_FALSE(Exists(Own(side.work)));
      EXPECT_FALSE(Exists(Own(std::string(side.list).substr(0, 6) + ".loc")));
    }
  }
}

// Deleting sent items while the same user sends: every send is either in the list or deleted.
TEST_F(SentItemsTest, ASendAppendedDuringDeletionsSurvives) {
  qor::test::MessageCapture boxes;
  WriteBytes(Peer(2, "sndlst.qor"), "");
  WriteBytes(Own("rcvlst.qor"), "");
  qor::test::ChildProcess sender({qor::test::TestProgram("deliver_mails"), net_.Path(), "2", "1", "60"});
  SentItemStore store(net_ / "002/", "002");
  std::set<int> deleted;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int round = 0; round < 40 || (deleted.empty() && std::chrono::steady_clock::now() < deadline);
       ++round) {
    if (store.Load() != 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    std::set<int> marked;
    for (int i = 0; i < store.Count(); i += 2) {
      store.Items().GetAt(i).deleteMark = 1;
      marked.insert(store.Items().GetAt(i).numberA);
    }
    if (store.DeleteSentItems([](const qor::ListRecord&) { return false; }) == 1) {
      deleted.insert(marked.begin(), marked.end());
    }
  }
  std::set<int> sent;
  for (const auto& [a, b] : qor::test::ReadDeliveredMails(sender)) sent.insert(a);
  ASSERT_EQ(sent.size(), 60u);
  EXPECT_FALSE(deleted.empty());
  ASSERT_EQ(store.Load(), 1);
  std::set<int> seen = deleted;
  for (int i = 0; i < store.Count(); ++i) EXPECT_TRUE(seen.insert(store.Items().GetAt(i).numberA).second);
  EXPECT_EQ(seen, sent);
}

// Withdrawing while the recipient's list takes new mail from another sender and is read:
// no delivered record is lost, a read mark is never undone, each own item is either gone
// there with its body or was read (and stays), and the own list ends empty.
TEST_F(SentItemsTest, AWithdrawalBesideDeliveriesAndReadingLosesNothing) {
  qor::test::MessageCapture boxes;
  qor::SetNetworkFolder(net_.Path());
  WriteBytes(Peer(3, "sndlst.qor"), "");
  qor::MailSender me;
  me.user = qor::test::TestUser(kMe, "me");
  me.folder = Own("");
  const std::string reader = qor::test::TestProgram("read_items");
  qor::test::ChildProcess delivering({qor::test::TestProgram("deliver_mails"), net_.Path(), "3", "2", "60"});
  qor::test::ChildProcess reading({reader, net_.Path(), "2", "3", "15"});
  SentItemStore store(UserFolder(), "001");
  std::set<std::pair<int, int>> mine;  // number A, number B
  // Rounds go on until the other sender is done, so that they overlap its deliveries.
  for (int round = 0; round < 20 || (round < 400 && !delivering.Wait(std::chrono::milliseconds(0))); ++round) {
    for (int i = 0; i < 3; ++i) {
      qor::MailDraft draft;
      draft.recipients = {qor::test::TestUser(2, "user2")};
      draft.subject = "mine";
      draft.body = "mine\r\n";
      const qor::DeliveryReport report = qor::DeliverMail(draft, me, nullptr);
      ASSERT_TRUE(report.Complete()) << report.FailureText();
      mine.insert({report.Recipients()[0].numberA, report.Recipients()[0].numberB});
    }
    ASSERT_EQ(store.Load(), 1);
    for (int i = 0; i < store.Count(); ++i) store.Items().GetAt(i).deleteMark = 1;
    EXPECT_EQ(store.DeleteSentItems([](const qor::ListRecord&) { return true; }), 1);
  }
  std::set<std::tuple<int, int, int>> delivered, read;
  for (const auto& [a, b] : qor::test::ReadDeliveredMails(delivering)) delivered.insert({a, b, 3});
  for (const std::string& line : qor::test::ReadAllLines(reading)) {
    int a = 0, b = 0, peer = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "read %d %d %d", &a, &b, &peer), 3) << line;
    read.insert({a, b, peer});
  }
  qor::SetNetworkFolder("");
  ASSERT_EQ(delivered.size(), 60u);

  qor::ReceivedItemStore recipient(net_ / "002", "002");
  ASSERT_EQ(recipient.Load(), 1);
  std::map<std::tuple<int, int, int>, int> there;  // the recipient's records and their states
  for (int i = 0; i < recipient.Count(); ++i) {
    const qor::ListRecord& r = recipient.Items().GetAt(i);
    EXPECT_TRUE(there.insert({{r.numberA, r.numberB, r.peerNumber}, r.state}).second) << r.numberB;
  }
  for (const auto& item : delivered) EXPECT_EQ(there.count(item), 1u) << std::get<1>(item);
  for (const auto& item : read) EXPECT_EQ(there.count(item) ? there[item] : 1, 1) << std::get<1>(item);
  int withdrawn = 0;
  for (const auto& [a, b] : mine) {
    // The reader may also have marked an item that was withdrawn before its mark came.
    const bool stays = there.count({a, b, kMe}) != 0;
    if (stays) {
      EXPECT_EQ(read.count({a, b, kMe}), 1u) << b;
    }
    char body[16];
    std::snprintf(body, sizeof body, "rcv%04d.txt", b);
    EXPECT_EQ(Exists(Peer(2, body)), stays) << body;
    withdrawn += !stays;
  }
  EXPECT_GT(withdrawn, 0);
  EXPECT_EQ(ReadBytes(Own("sndlst.qor")), "");
  for (const std::string& text : boxes.Texts()) {
    EXPECT_EQ(text, "送信先でメールを読まれたので、削除できませんでした");
  }
}

}  // namespace
