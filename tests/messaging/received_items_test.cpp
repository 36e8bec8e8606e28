// The received-items list's model: loading under rcvlst.loc, opening (marking read on both
// sides), deleting as a compaction with the items' files, and the item log, in file bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <utility>

#include "framework/list_sort_proxy.h"
#include "framework/record_table_model.h"
#include "messaging/lists/item_log.h"
#include "messaging/lists/list_record_edit.h"
#include "messaging/lists/received_item_store.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "messaging/support/item_bytes.h"
#include "messaging/support/mail_test_support.h"

namespace {

using qor::ReceivedItemStore;
using qor::test::Bytes;
using qor::test::Exists;
using qor::test::Le16;
using qor::test::ReadBytes;
using qor::test::ShiftedBytes;
using qor::test::WriteBytes;

constexpr int kMe = 1;
const std::string kReadAt = qor::test::kItemReadAt;

using Item = qor::test::ItemBytes;

std::string Record(Item item, const std::string& readTime = std::string(18, '\0')) {
  item.readTime = readTime;
  return item.Bytes();
}

class ReceivedItemsTest : public ::testing::Test {
 protected:
  ReceivedItemsTest() {
    WriteBytes(Own("rcvlst.qor"), "");
    WriteBytes(Peer(2, "sndlst.qor"), "");
    WriteBytes(Peer(3, "sndlst.qor"), "");
  }
  std::string Own(const std::string& name) const { return net_ / ("001/" + name); }
  std::string Peer(int number, const std::string& name) const {
    return net_ / ("00" + std::to_string(number) + "/" + name);
  }
  std::string UserFolder() const { return net_ / "001/"; }

  // The received copy (peer: the sender) and the sender's copy (peer: me) of one item.
  static Item Received(int sender, int a, int b, int type = 2, int kind = 2) {
    return {0, kind, type, sender, "user" + std::to_string(sender), a, b, "title " + std::to_string(b)};
  }
  static Item SentCopy(Item item) {
    item.peer = kMe;
    item.name = "me";
    return item;
  }

  qor::test::TempFolder net_;
};

TEST_F(ReceivedItemsTest, LoadsEveryRecordAndTellsTheColumns) {
  const Item mail = Received(2, 7, 11), memo = Received(3, 8, 12, 1, 1);
  WriteBytes(Own("rcvlst.qor"), Record(mail) + Record(memo));
  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  ASSERT_EQ(store.Count(), 2);
  EXPECT_FALSE(Exists(Own("rcvlst.loc")));
  EXPECT_TRUE(store.IsListFileUnchanged());
  std::vector<std::string> texts;
  for (const auto& column : ReceivedItemStore::Columns()) texts.push_back(column.text(store.Items().GetAt(1)));
  EXPECT_EQ(texts, (std::vector<std::string>{"未読", "2024/06/15 09:30", "user3様", "title 12様から電話です", ""}));
  // Flag 1 only for types 1 and 3 while the confidential colour is on.
  EXPECT_EQ(ReceivedItemStore::RowFlag(store.Items().GetAt(1), true), '1');
  EXPECT_EQ(ReceivedItemStore::RowFlag(store.Items().GetAt(1), false), '0');
  EXPECT_EQ(ReceivedItemStore::RowFlag(store.Items().GetAt(0), true), '0');

  WriteBytes(Own("rcvlst.qor"), Record(mail));
  EXPECT_FALSE(store.IsListFileUnchanged());
}

// A list of a bad length: its message once per change of the file, no rows; a stale lock:
// the timeout message and the rows as they were.
TEST_F(ReceivedItemsTest, BadLengthIsToldOnceAndAStaleLockChangesNothing) {
  qor::test::MessageCapture boxes;
  WriteBytes(Own("rcvlst.qor"), Record(Received(2, 1, 1)));
  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);

  WriteBytes(Own("rcvlst.loc"), "003");
  EXPECT_EQ(store.Load(), -1);
  EXPECT_EQ(store.Count(), 1);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{Own("rcvlst.loc") + " タイムオーバ！！"}));
  EXPECT_EQ(ReadBytes(Own("rcvlst.loc")), "003");
  std::remove(Own("rcvlst.loc").c_str());
  boxes.Clear();

  WriteBytes(Own("rcvlst.qor"), std::string(300, 'x'));
  EXPECT_EQ(store.Load(), -1);
  EXPECT_EQ(store.Load(), -1);
  EXPECT_EQ(store.Count(), 0);
  EXPECT_TRUE(store.IsListFileUnchanged());  // no reload at each refocus
  WriteBytes(Own("rcvlst.qor"), std::string(301, 'x'));
  EXPECT_EQ(store.Load(), -1);
  const std::string told = Own("rcvlst.qor") + "ファイルの形式が違います";
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{told, told}));
}

// Opening an unread item writes state 1 and the read time into the own record and into the
// sender's copy that matches number A, number B and the peer; every other byte stays.
TEST_F(ReceivedItemsTest, OpeningMarksReadOnBothSides) {
  qor::test::JapanClock clock;
  const Item item = Received(2, 7, 11, 3);
  const Item other = Received(2, 9, 12);
  WriteBytes(Own("rcvlst.qor"), Record(other) + Record(item));
  // Before the matching copy: the same number A sent to someone else, and to me with another B.
  Item decoy = SentCopy(item);
  decoy.peer = 5;
  Item wrongB = SentCopy(item);
  wrongB.b = 99;
  const std::string sentBefore = Record(decoy) + Record(wrongB);
  WriteBytes(Peer(2, "sndlst.qor"), sentBefore + Record(SentCopy(item)));

  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  EXPECT_TRUE(store.MarkRead(1));
  Item read = item;
  read.state = 1;
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), Record(other) + Record(read, kReadAt));
  Item sentRead = SentCopy(item);
  sentRead.state = 1;
  EXPECT_EQ(ReadBytes(Peer(2, "sndlst.qor")), sentBefore + Record(sentRead, kReadAt));
  EXPECT_EQ(qor::GetReadDateText(store.Items().GetAt(1)), "2025/04/01 09:15");

  // Opening it again writes nothing.
  WriteBytes(Peer(2, "sndlst.qor"), "");
  EXPECT_FALSE(store.MarkRead(1));
  EXPECT_EQ(ReadBytes(Peer(2, "sndlst.qor")), "");
}

// The own list turns out of form between the load and the opening (an append cut short), and
// the list is loaded anew while the box about it is open: the sender's copy is marked all the
// same, from the item as it was opened.
TEST_F(ReceivedItemsTest, AReloadBehindTheOwnListsBoxWhileOpeningStillMarksTheSendersCopy) {
  qor::test::JapanClock clock;
  const Item item = Received(2, 7, 11);
  WriteBytes(Own("rcvlst.qor"), Record(Received(3, 5, 10)) + Record(item));
  WriteBytes(Peer(2, "sndlst.qor"), Record(SentCopy(item)));
  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  WriteBytes(Own("rcvlst.qor"), ReadBytes(Own("rcvlst.qor")) + "x");
  qor::test::MessageCapture boxes;
  bool reloaded = false;
  boxes.OnShown([&] {
    if (!std::exchange(reloaded, true)) store.Load();
  });
  EXPECT_TRUE(store.MarkRead(1));
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(store.Count(), 0);
  Item sentRead = SentCopy(item);
  sentRead.state = 1;
  EXPECT_EQ(ReadBytes(Peer(2, "sndlst.qor")), Record(sentRead, kReadAt));
}

// No path is formed from a peer number outside 1..999.
TEST_F(ReceivedItemsTest, PeerNumbersOutsideTheUsersFormNoPath) {
  for (int peer : {0, -1, 1000, 32767}) EXPECT_EQ(qor::PeerSentListPath(net_.Path(), peer), "") << peer;
  EXPECT_EQ(qor::PeerSentListPath(net_.Path(), 7), net_ / "007/sndlst.qor");
  qor::test::JapanClock clock;
  WriteBytes(Own("rcvlst.qor"), Record(Received(0, 1, 2)));
  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  EXPECT_TRUE(store.MarkRead(0));
  EXPECT_FALSE(Exists(net_ / "000/sndlst.qor"));
}

// Deleting two of three: the list holds the third in its bytes, the two items' bodies,
// attachment lists and stored copies are gone (a name not of the stored-copy form stays),
// the senders' copies are at state 2.
TEST_F(ReceivedItemsTest, DeletingRemovesTheItemsAndTheirFiles) {
  const Item first = Received(2, 1, 21), kept = Received(3, 2, 22), third = Received(3, 3, 23, 3);
  WriteBytes(Own("rcvlst.qor"), Record(first) + Record(kept) + Record(third));
  WriteBytes(Peer(2, "sndlst.qor"), Record(SentCopy(first)));
  WriteBytes(Peer(3, "sndlst.qor"), Record(SentCopy(kept)) + Record(SentCopy(third)));
  for (int b : {21, 22, 23}) WriteBytes(Own("rcv00" + std::to_string(b) + ".txt"), "body");
  auto entry = [](const std::string& stored) {
    return Bytes(1024, {{0, "C:\\x.doc"}, {262, "x"}, {312, stored}});
  };
  WriteBytes(Own("fil0021.lst"), entry("att0005.doc") + entry("..\\002\\att0006"));
  WriteBytes(Own("fil0023.lst"), entry("regist.qor"));
  WriteBytes(Own("att0005.doc"), "a");
  WriteBytes(Own("att0006"), "b");
  WriteBytes(Own("regist.qor"), "users");

  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  store.Items().GetAt(0).deleteMark = 1;
  store.Items().GetAt(2).deleteMark = 1;
  ASSERT_EQ(store.DeleteReceivedItems(), 1);
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), Record(kept));
  EXPECT_EQ(store.Count(), 1);
  for (const char* gone : {"rcv0021.txt", "rcv0023.txt", "fil0021.lst", "fil0023.lst", "att0005.doc",
                           "att0006", "rcvlst.sav", "rcvlst.loc"}) {
    EXPECT_FALSE(Exists(Own(gone))) << gone;
  }
  EXPECT_TRUE(Exists(Own("rcv0022.txt")));
  EXPECT_EQ(ReadBytes(Own("regist.qor")), "users");
  Item firstDeleted = SentCopy(first), thirdDeleted = SentCopy(third);
  firstDeleted.state = thirdDeleted.state = 2;
  EXPECT_EQ(ReadBytes(Peer(2, "sndlst.qor")), Record(firstDeleted));
  EXPECT_EQ(ReadBytes(Peer(3, "sndlst.qor")), Record(SentCopy(kept)) + Record(thirdDeleted));
}

// A box shown while the items' files go (a sender's list of the wrong length) may let the
// list be loaded anew behind it; the files that go are still those of the deleted items.
TEST_F(ReceivedItemsTest, AReloadBehindABoxDuringADeletionRemovesOnlyTheDeletedItemsFiles) {
  const Item first = Received(2, 1, 21), kept = Received(3, 2, 22), third = Received(3, 3, 23);
  const Item arrived = Received(2, 4, 24);
  WriteBytes(Own("rcvlst.qor"), Record(first) + Record(kept) + Record(third));
  WriteBytes(Peer(2, "sndlst.qor"), Record(SentCopy(first)) + Record(SentCopy(arrived)));
  WriteBytes(Peer(3, "sndlst.qor"), Record(SentCopy(kept)) + Record(SentCopy(third)) + "x");
  for (int b : {21, 22, 23}) WriteBytes(Own("rcv00" + std::to_string(b) + ".txt"), "body");
  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  store.Items().GetAt(0).deleteMark = 1;
  store.Items().GetAt(2).deleteMark = 1;
  qor::test::MessageCapture boxes;
  boxes.OnShown([&] {
    WriteBytes(Own("rcvlst.qor"), ReadBytes(Own("rcvlst.qor")) + Record(arrived));
    store.Load();
  });
  ASSERT_EQ(store.DeleteReceivedItems(), 1);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Peer(3, "sndlst.qor") + "ファイルの形式が違います"});
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), Record(kept) + Record(arrived));
  EXPECT_FALSE(Exists(Own("rcv0021.txt")));
  EXPECT_FALSE(Exists(Own("rcv0023.txt")));
  EXPECT_TRUE(Exists(Own("rcv0022.txt")));
  Item firstDeleted = SentCopy(first);
  firstDeleted.state = 2;
  EXPECT_EQ(ReadBytes(Peer(2, "sndlst.qor")), Record(firstDeleted) + Record(SentCopy(arrived)));
}

// A deletion that cannot take its lock changes nothing and clears the marks.
TEST_F(ReceivedItemsTest, DeletionWithoutTheLockChangesNothing) {
  qor::test::MessageCapture boxes;
  const std::string list = Record(Received(2, 1, 21)) + Record(Received(2, 2, 22));
  WriteBytes(Own("rcvlst.qor"), list);
  WriteBytes(Own("rcv0021.txt"), "body");
  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  store.Items().GetAt(0).deleteMark = 1;
  WriteBytes(Own("rcvlst.loc"), "001");
  EXPECT_EQ(store.DeleteReceivedItems(), 0);
  EXPECT_EQ(ReadBytes(Own("rcvlst.qor")), list);
  EXPECT_TRUE(Exists(Own("rcv0021.txt")));
  EXPECT_EQ(store.Items().GetAt(0).deleteMark, 0);
  EXPECT_EQ(store.Count(), 2);
}

// A sender delivering while deletions run loses nothing: every delivered item is either in
// the list or was deleted, and every deleted one's copy is at state 2.
TEST_F(ReceivedItemsTest, ASenderDeliveringDuringDeletionsLosesNothing) {
  qor::test::MessageCapture boxes;
  qor::test::ChildProcess sender({qor::test::TestProgram("deliver_mails"), net_.Path(), "2", "1", "60"});
  ReceivedItemStore store(UserFolder(), "001");
  std::set<int> deleted;
  // At least 40 rounds, and on until something was deleted: the sender may start late.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int round = 0; round < 40 || (deleted.empty() && std::chrono::steady_clock::now() < deadline);
       ++round) {
    if (store.Load() != 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    for (int i = 0; i < store.Count(); i += 2) {
      store.Items().GetAt(i).deleteMark = 1;
      deleted.insert(store.Items().GetAt(i).numberB);
    }
    if (store.DeleteReceivedItems() != 1) {
      for (int i = 0; i < store.Count(); i += 2) deleted.erase(store.Items().GetAt(i).numberB);
    }
  }
  std::set<int> delivered;
  for (const auto& [a, b] : qor::test::ReadDeliveredMails(sender)) delivered.insert(b);
  ASSERT_EQ(delivered.size(), 60u);
  EXPECT_FALSE(deleted.empty());
  ASSERT_EQ(store.Load(), 1);
  std::set<int> seen = deleted;
  for (int i = 0; i < store.Count(); ++i) EXPECT_TRUE(seen.insert(store.Items().GetAt(i).numberB).second);
  EXPECT_EQ(seen, delivered);
  // No other copy was marked deleted. (An item deleted while its delivery still ran may keep
  // its copy unmarked: the sender appends that copy last.)
  const std::string sent = ReadBytes(Peer(2, "sndlst.qor"));
  ASSERT_EQ(sent.size(), 60u * 256);
  for (size_t at = 0; at < sent.size(); at += 256) {
    const int b = static_cast<uint8_t>(sent[at + 38]) | (static_cast<uint8_t>(sent[at + 39]) << 8);
    if (!deleted.count(b)) {
      EXPECT_EQ(sent[at], 0) << b;
    }
  }
}

// Each column sorts its way at the first click and the other way at the second; the state
// column compares with the colour flag in front, so confidential rows sort together.
TEST_F(ReceivedItemsTest, SortingByEachColumn) {
  qor::test::App();
  auto item = [](int state, int type, const char* name, int day, const char* title, int readDay) {
    Item i{state, 2, type, 2, name, 1, 1, title};
    std::string readTime = readDay ? Le16({0, 0, 8, readDay, 5, 124, 0, 0, 0}) : std::string(18, '\0');
    std::string bytes = Record(i, readTime);
    bytes.replace(40, 18, Le16({0, 30, 9, day, 5, 124, 6, 166, 0}));
    return bytes;
  };
  WriteBytes(Own("rcvlst.qor"), item(0, 2, "bb", 3, "title c", 0) + item(1, 3, "aa", 1, "title a", 9) +
                                    item(1, 2, "cc", 2, "title b", 7));
  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  qor::CRecordTableModel<qor::ListRecord> model(
      store.Items(), ReceivedItemStore::Columns(),
      [](const qor::ListRecord& r) { return ReceivedItemStore::RowFlag(r, true); }, ReceivedItemStore::kRowOrder);
  qor::CListSortProxy proxy(std::vector<bool>(5, true));
  proxy.setSourceModel(&model);
  auto order = [&] {
    std::string records;
    for (int row = 0; row < proxy.rowCount(); ++row) records += std::to_string(proxy.RecordIndex(row));
    return records;
  };
  const struct {
    int column;
    const char* ascending;
  } cases[] = {{0, "201"}, {1, "120"}, {2, "102"}, {3, "120"}, {4, "021"}};
  for (const auto& c : cases) {
    proxy.ClickColumn(c.column);
    EXPECT_EQ(order(), c.ascending) << c.column;
    proxy.ClickColumn(c.column);
    std::string descending = c.ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(order(), descending) << c.column;
  }
}

TEST(ItemViewerTest, CommandLinesOfTheViewers) {
  EXPECT_EQ(ReceivedItemStore::ItemViewerCommandLine(2, 12, 34, "/net/001/", "qor.ini", 21, "yamada"),
            "QorRMail QorConnect 12 34 /net/001 qor.ini 21 yamada");
  EXPECT_EQ(ReceivedItemStore::ItemViewerCommandLine(1, 0, 5, "/net/001", "qor.ini", 7, "yamada"),
            "QorRTel QorConnect 0 5 /net/001 qor.ini 7 yamada");
}

// The log of one plain and one confidential item, appended in CP932 with CR LF: a body's own
// CR LF once, the confidential body unshifted, or its heading only without the password.
TEST_F(ReceivedItemsTest, ItemLogInExactBytes) {
  const Item plain = Received(2, 1, 21), secret = Received(3, 2, 22, 3);
  WriteBytes(Own("rcvlst.qor"), Record(plain) + Record(secret));
  WriteBytes(Own("rcv0021.txt"), ShiftedBytes("line 1\r\nline 2\n"));
  WriteBytes(Own("rcv0022.txt"), ShiftedBytes("secret\r\n"));
  ReceivedItemStore store(UserFolder(), "001");
  ASSERT_EQ(store.Load(), 1);
  const std::string rule = std::string(80, '-') + "\r\n";
  const std::string mark = "\x81\x79\x8E\xF3\x90\x4D\x81\x7A";  // 【受信】
  const std::string from = "\x97\x6C\x82\xA9\x82\xE7";             // 様から
  const std::string plainEntry = rule + mark + "2024/06/15 09:30\tuser2" + from + "\ttitle 21\r\n" +
                                 "line 1\r\nline 2\r\n\r\n";
  const std::string secretHeading = rule + mark + "2024/06/15 09:30\tuser3" + from + "\ttitle 22\r\n";
  const std::string log = net_ / "maillog.txt";
  WriteBytes(log, "before\r\n");
  const std::vector<const qor::ListRecord*> records = {&store.Items().GetAt(1), &store.Items().GetAt(0)};
  for (bool given : {true, false}) {
    ASSERT_TRUE(qor::ExportItemLog(log, qor::ItemLogForm::Received(), store.UserFolder(), records,
                                   [given](const qor::ListRecord& r) { return r.type != 3 || given; }));
  }
  EXPECT_EQ(ReadBytes(log), "before\r\n" + secretHeading + "secret\r\n\r\n" + plainEntry +
                                secretHeading + plainEntry);
}

}  // namespace
