/*
 * Checks how list files of 256-byte records are appended to, searched and refused, by comparing
 * raw bytes on disk with records built by hand. StoredRecord supplies lists for the read and
 * append tests without going through the writer, so a mistake shared by writer and reader still
 * shows. The load fixture plants three records and collects the message boxes a loader shows,
 * since a lookup reports through its return value, its target record and those messages. The last
 * test runs several list loaders against an oversized file and expects them to leave their stores
 * empty.
 */
#include "messaging/common/item_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "messaging/common/address_book.h"
#include "messaging/lists/received_item_store.h"
#include "messaging/lists/sent_item_store.h"
#include "messaging/support/mail_test_support.h"
#include "messaging/telmemo/common/text_line_list.h"
#include "platform/paths.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "platform/message_box.h"

namespace qor {
namespace {

using test::ReadBytes;
using test::RecordBytes;
using test::Shifted;
using test::TempFolder;
using test::WriteBytes;

// The record bytes with the written time (offset 40, 18 bytes) cleared.
std::string WithoutWrittenTime(std::string record) {
  // Eighteen bytes replace eighteen, so later fields such as the title at 76 keep their offsets
  // and the record can be compared whole.
  record.replace(40, 18, 18, '\0');
  return record;
}

// A stored record as another program wrote it: numbers, type and a title (shifted for 2, 3).
std::string StoredRecord(int type, int numberA, int numberB, const std::string& title) {
  RecordBytes record(256);
  // Kind goes in byte 1 and type in byte 2; the peer's number and name, then numbers A and B,
  // follow at the offsets the load tests read back.
  record.Byte(1, 2).Byte(2, type).Word(12, 4).Text(14, "Hanako").Word(36, numberA).Word(38, numberB);
  // 2025-03-09 14:05:30, a Sunday, day 67 of the year.
  record.Word(40, 30).Word(42, 5).Word(44, 14).Word(46, 9).Word(48, 2).Word(50, 125);
  // Weekday counts from Sunday as 0 and the day of the year from 0: March 9 is day 31 + 28 + 9 =
  // 68, stored as 67.
  record.Word(52, 0).Word(54, 67);
  // Type 1 keeps its title as plain bytes, so a loader has to look at the type before it shifts a
  // title back.
  record.Text(76, type == 2 || type == 3 ? Shifted(title) : title);
  return record.Bytes();
}

TEST(ItemStoreTest, AppendWritesTheMailFieldsAndTheTimeAndShiftsTitlesOfTypes2And3) {
  TempFolder folder;
  const std::string list = folder / "rcvlst.qor";
  const UserRecord sender = test::TestUser(12, "Taro");
  ASSERT_TRUE(AppendListRecord(MailRecord(kTypePlain, sender, 5, 9, "Hello"), list));
  ASSERT_TRUE(AppendListRecord(MailRecord(kTypeConfidential, sender, 6, 10, "Secret"), list));
  ListRecord memo = MailRecord(1, sender, 7, 11, "Call back");
  memo.kind = 1;
  memo.state = 1;  // never stored: an append is always unread
  memo.telRequest = 2;
  memo.telNumber = "03-1234";
  ASSERT_TRUE(AppendListRecord(memo, list));

  const std::string bytes = ReadBytes(list);
  // Checked with ASSERT because the substr calls below need three whole records.
  ASSERT_EQ(bytes.size(), 3u * 256);
  // Bytes not set here are expected to be zero, which is how a stored state of 1 would be noticed.
  auto expected = [](int kind, int type, int a, int b, const std::string& storedTitle) {
    return RecordBytes(256).Byte(1, kind).Byte(2, type).Word(12, 12).Text(14, "Taro")
        .Word(36, a).Word(38, b).Text(76, storedTitle);
  };
  EXPECT_EQ(WithoutWrittenTime(bytes.substr(0, 256)), expected(2, 2, 5, 9, Shifted("Hello")).Bytes());
  EXPECT_EQ(WithoutWrittenTime(bytes.substr(256, 256)),
            expected(2, 3, 6, 10, Shifted("Secret")).Bytes());
  // Type 1 is stored with an unshifted title, and the telephone request and number land at 127 and
  // 128.
  EXPECT_EQ(WithoutWrittenTime(bytes.substr(512, 256)),
            expected(1, 1, 7, 11, "Call back").Byte(127, 2).Text(128, "03-1234").Bytes());
  // The time comes from the running clock, so it is checked for being recent instead of being
  // compared with fixed bytes.
  for (int i = 0; i < 3; ++i) test::ExpectRecentStoredTime(bytes.substr(i * 256, 256));
}

TEST(ItemStoreTest, AppendAddsAfterExistingRecordsAndCreatesAMissingList) {
  TempFolder folder;
  const std::string existing = StoredRecord(2, 1, 1, "a") + StoredRecord(2, 2, 2, "b");
  WriteBytes(folder / "sndlst.qor", existing);
  const UserRecord peer = test::TestUser(3, "Jiro");
  ASSERT_TRUE(AppendListRecord(MailRecord(kTypePlain, peer, 3, 3, "c"), folder / "sndlst.qor"));
  const std::string bytes = ReadBytes(folder / "sndlst.qor");
  ASSERT_EQ(bytes.size(), 768u);
  EXPECT_EQ(bytes.substr(0, 512), existing);
  // Low byte of number B in the third record: two records of 256 bytes, then offset 38.
  EXPECT_EQ(bytes[256 * 2 + 38], 3);

  // The folder "new" does not exist yet; the append makes this one missing level together with the
  // list.
  ASSERT_TRUE(AppendListRecord(MailRecord(kTypePlain, peer, 1, 1, "x"), folder / "new/rcvlst.qor"));
  EXPECT_EQ(ReadBytes(folder / "new/rcvlst.qor").size(), 256u);
}

TEST(ItemStoreTest, AppendThatCannotOpenTheListReportsFailure) {
  TempFolder folder;
  const ListRecord record = MailRecord(kTypePlain, test::TestUser(3, "Jiro"), 1, 1, "x");
  // Folders are created one level deep only.
  EXPECT_FALSE(AppendListRecord(record, folder / "a/b/rcvlst.qor"));
  // Both "a" and "b" are missing, and the failed append must not leave a list behind.
  EXPECT_FALSE(test::Exists(folder / "a/b/rcvlst.qor"));
}

TEST(ItemStoreTest, TitlesAreCutToFiftyBytesAtACharacterBoundary) {
  const std::string title48(48, 'x');
  // "あ" is two CP932 bytes: it does not fit after 49 bytes.
  EXPECT_EQ(PrefixedTitle("RE:", title48), "RE:" + std::string(47, 'x'));
  // Lengths are counted in CP932 although the strings are UTF-8: 4 + 45 = 49 leaves one byte, too
  // few for "あ".
  EXPECT_EQ(PrefixedTitle("FWD:", std::string(45, 'y') + "ああ"), "FWD:" + std::string(45, 'y'));
  // 3 + 45 + 2 = 50 fits exactly, so one "あ" stays and the second is dropped; counted as three
  // UTF-8 bytes, neither would fit.
  EXPECT_EQ(PrefixedTitle("NG:", std::string(45, 'y') + "ああ"), "NG:" + std::string(45, 'y') + "あ");
  EXPECT_EQ(PrefixedTitle("OK:", "short"), "OK:short");
}

// Plants a list with numbers (A, B) of (3, 7), (7, 3) and (9, 7). B 7 occurs twice, and 3 and 7
// occur in both columns, so a search in the wrong column or past the first match gives a wrong
// offset.
class ItemStoreLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessagePresenter([this](const MessageRequest& request) {
      messages_.push_back(request.text);
      icons_.push_back(request.icon);
      return MessageAnswer::kOk;
    });
    WriteBytes(list_, StoredRecord(2, 3, 7, "first") + StoredRecord(3, 7, 3, "second") +
                          StoredRecord(1, 9, 7, "third"));
  }
  // The presenter outlives a test and its lambda holds this fixture's address, so it must be
  // dropped before the fixture goes away.
  void TearDown() override { SetMessagePresenter(nullptr); }

  TempFolder folder_;
  // Built from folder_, so it has to stay declared after it.
  std::string list_ = folder_ / "rcvlst.qor";
  std::vector<std::string> messages_;
  std::vector<MessageIcon> icons_;
};

TEST_F(ItemStoreLoadTest, FindsTheFirstRecordWithTheKeyedNumber) {
  struct Case {
    RecordKey key;
    int number;
    int64_t offset;
    const char* title;
  } cases[] = {
      {RecordKey::kNumberB, 7, 0, "first"},
      {RecordKey::kNumberA, 7, 256, "second"},
      {RecordKey::kNumberB, 3, 256, "second"},
      {RecordKey::kNumberA, 9, 512, "third"},
  };
  // The record's offset is its index times 256, and the titles also show that types 2 and 3 are
  // shifted back while type 1 is taken as it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ListRecord record;
    ASSERT_EQ(LoadRecordByNumber(&record, list_, c.number, c.key), RecordLookup::kFound);
    EXPECT_EQ(record.recordOffset, c.offset);
    EXPECT_EQ(record.title, c.title);
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ItemStoreLoadTest, FillsTheFieldsWithFullYearAndMonthAndKeepsTheTargetsExpiry) {
  ListRecord record;
  // The lookup does not fill the expiry, so a value set by the caller beforehand must survive a
  // successful load.
  record.expiry = {2030, 4, 1};
  ASSERT_EQ(LoadRecordByNumber(&record, list_, 3, RecordKey::kNumberA), RecordLookup::kFound);
  EXPECT_EQ(record.kind, 2);
  EXPECT_EQ(record.type, 2);
  EXPECT_EQ(record.peerNumber, 4);
  EXPECT_EQ(record.peerName, "Hanako");
  EXPECT_EQ(record.numberA, 3);
  EXPECT_EQ(record.numberB, 7);
  // The file holds 125 and 2, years since 1900 and months from 0; the loaded record has them as
  // 2025 and 3.
  EXPECT_EQ(record.writtenTime.year, 2025);
  EXPECT_EQ(record.writtenTime.month, 3);
  EXPECT_EQ(record.writtenTime.day, 9);
  EXPECT_EQ(record.GetDateText(), "2025/03/09 14:05");
  EXPECT_EQ(record.expiry, (ListRecord::Date{2030, 4, 1}));
}

TEST_F(ItemStoreLoadTest, MissingNumberOrListLeavesTheTargetAndWrongLengthIsTold) {
  ListRecord record;
  record.title = "kept";
  EXPECT_EQ(LoadRecordByNumber(&record, list_, 8, RecordKey::kNumberB), RecordLookup::kMissing);
  EXPECT_EQ(LoadRecordByNumber(&record, folder_ / "none.qor", 7, RecordKey::kNumberB),
      RecordLookup::kMissing);
  EXPECT_EQ(record.title, "kept");
  EXPECT_TRUE(messages_.empty());

  // 300 bytes are one whole record and 44 more. The search is for 0, which the first zero-filled
  // record would match, so the answer must come from the length check.
  WriteBytes(folder_ / "bad.qor", std::string(300, '\0'));
  EXPECT_EQ(LoadRecordByNumber(&record, folder_ / "bad.qor", 0, RecordKey::kNumberB),
      RecordLookup::kBadFormat);
  EXPECT_EQ(record.title, "kept");
  EXPECT_EQ(messages_, std::vector<std::string>{folder_ / "bad.qor" + "ファイルの形式が違います"});
  EXPECT_EQ(icons_, std::vector<MessageIcon>{MessageIcon::kWarning});  // as every loader's
}

// A list planted at 1 GiB (sparse) is refused before it is read by each loader of the
// messaging lists, with that list's format message where it has one; nothing of it is used.
TEST(ItemStoreTest, LoadersRefuseAGibibyteListUnread) {
  // 2^30 divides evenly by 256 and by 1024, so a test for a partial last record would let this
  // file through; the refusal has to come from its size.
  constexpr long long kGibibyte = 1LL << 30;
  struct Case {
    const char* name;
    // Returns true when the loader reports failure and its store is still empty.
    std::function<bool(const std::string& folder)> refused;
    bool told;  // "<path>ファイルの形式が違います"
  };
  const Case cases[] = {
      {"rcvlst.qor",
       [](const std::string& folder) {
         ReceivedItemStore store(folder, "001");
         return store.Load() == -1 && store.Count() == 0;
       },
       true},
      {"sndlst.qor",
       [](const std::string& folder) {
         SentItemStore store(folder, "001");
         return store.Load() == -1 && store.Count() == 0;
       },
       true},
      {"grplst.qor",
       [](const std::string& folder) {
         AddressBook book(folder + "/", test::TestUser(1, "Yamada"));
         return book.LoadGroupList(JoinPath(folder, "grplst.qor")) == -1 &&
                book.Groups().IsEmpty();
       },
       true},
      {"grp0001.lst",
       [](const std::string& folder) {
         AddressBook book(folder + "/", test::TestUser(1, "Yamada"));
         return book.LoadGroupMembers(JoinPath(folder, "grp0001.lst")) == -1 &&
                book.Members().empty();
       },
       false},
      {"telfrom.qor",
       [](const std::string& folder) {
         // Reading, loading and prepending are tried in turn, as a prepend must also refuse a file
         // it could not read.
         const std::string path = JoinPath(folder, "telfrom.qor");
         return !TextLineList::ReadTextLineList(path) &&
                TextLineList::LoadTextLineList(path).empty() &&
                !TextLineList::PrependTextLine(path, "佐藤");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps the planted files of the other loaders out of the way.
    TempFolder net;
    const std::string folder = net / "001";
    const std::string path = test::PlantSparseFile(JoinPath(folder, c.name), kGibibyte);
    test::MessageCapture messages;
    EXPECT_TRUE(c.refused(folder));
    const std::vector<std::string> told{path + "ファイルの形式が違います"};
    EXPECT_EQ(messages.Texts(), c.told ? told : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace qor
