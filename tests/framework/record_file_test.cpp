/*
 * Writes record lists into temporary folders, has them read back, and checks the records, the
 * return values and the message boxes that result. ReadRecordFile and ListedNumbers are driven
 * directly; the later tests go through UserList, UserRecord and AttachmentList, whose loaders
 * answer differently to the same kinds of bad length. The packing helpers turn one record into
 * bytes, so a list is made by joining strings and a broken one by adding a few bytes. Messages are
 * gathered by a MessageCapture that must exist before the load it watches, except in one test that
 * sends them to a log file instead.
 */
#include "framework/record_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/attachment_list.h"
#include "framework/listed_numbers.h"
#include "framework/list_record.h"
#include "framework/user_list.h"
#include "framework/user_record.h"
#include "platform/shared_file.h"
#include "support/file_bytes.h"
#include "support/injected_fault.h"
#include "support/message_capture.h"
#include "support/user_records.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::MessageCapture;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string User(int number, const std::string& name, const std::string& login) {
  return test::PackedUser(number, name, login);
}

std::string Attachment(const std::string& source, const std::string& title,
                       const std::string& stored) {
  AttachmentRecord entry;
  entry.sourcePath = source;
  entry.title = title;
  entry.storedPath = stored;
  // value() yields bytes only if the record could be packed, so a text that cannot be stored ends
  // the test here instead of planting a shorter list.
  return entry.Pack().value();
}

// A list may hold at most maxRecords * recordSize bytes, and the rule decides what a remainder
// means. 130 bytes are two records of 64 and 2 bytes over: refused with a message. 1500 bytes
// under kNone are one record of 1024, with the other 476 ignored. 2049 bytes exceed 2 * 1024 by
// one, so even kNone refuses them.
TEST(RecordFileTest, TheRuleOnATableOfFiles) {
  TempFolder net;
  const std::string one = User(1, "山田", "yamada");
  const struct Case {
    std::string name;
    bool exists;
    std::string bytes;
    size_t recordSize;
    int64_t maxRecords;
    RecordLengthRule rule;
    // The number of records handed to the callback. An empty file that exists gives 0, which is a
    // success; a missing or refused one gives -1.
    int expected;
    std::string message;  // "" for none
  } cases[] = {
      {"regist.qor", false, "", 64, 2, RecordLengthRule::kMessageLineBreak, -1, ""},
      {"regist.qor", true, "", 64, 2, RecordLengthRule::kMessageLineBreak, 0, ""},
      {"regist.qor", true, one, 64, 2, RecordLengthRule::kMessageLineBreak, 1, ""},
      {"regist.qor", true, one + one, 64, 2, RecordLengthRule::kMessageLineBreak, 2, ""},
      {"regist.qor", true, std::string(130, 'x'), 64, 9, RecordLengthRule::kMessageLineBreak, -1,
       "\nファイルの形式が違います"},
      {"memolst.qor", true, std::string(300, 'x'), 256, 9, RecordLengthRule::kMessageInline, -1,
       "ファイルの形式が違います"},
      {"fil0001.lst", true, std::string(1500, 'x'), 1024, 2, RecordLengthRule::kNone, 1, ""},
      // Longer than the list can be: refused unread, with the format message where it has one.
      {"regist.qor", true, one + one + one, 64, 2, RecordLengthRule::kMessageLineBreak, -1,
       "\nファイルの形式が違います"},
      {"fil0001.lst", true, std::string(2049, 'x'), 1024, 2, RecordLengthRule::kNone, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " of " + std::to_string(c.bytes.size()) + " bytes");
    const std::string path = net / c.name;
    // The cases share one folder and repeat file names, so a file left by another case would spoil
    // one that needs it missing. The result is ignored because there may be nothing to remove.
    std::remove(path.c_str());
    if (c.exists) net.Write(c.name, c.bytes);
    MessageCapture messages;
    int visited = 0;
    // Starts at 0 so that the last check of the loop can tell whether the call set it.
    int64_t writeTime = 0;
    EXPECT_EQ(ReadRecordFile(path, c.recordSize, c.maxRecords, c.rule,
                             [&](std::string_view record, int64_t offset) {
                               EXPECT_EQ(record.size(), c.recordSize);
                               // Offsets count bytes from the start of the file: with two records
                               // of 64 the callback sees 0, then 64.
                               EXPECT_EQ(offset, static_cast<int64_t>(visited * c.recordSize));
                               ++visited;
                               return true;
                             },
                             &writeTime),
              c.expected);
    // The -1 of a missing or refused file becomes 0 visits.
    EXPECT_EQ(visited, std::max(c.expected, 0));  // nothing of a refused file is used
    if (c.message.empty()) {
      EXPECT_THAT(messages.Texts(), IsEmpty());
    } else {
      ASSERT_THAT(messages.Texts(), ElementsAre(path + c.message));
      EXPECT_EQ(messages.Shown()[0].buttons, MessageButtons::kOk);
    }
    // The write time is filled in for an empty list as well, and stays 0 when the list is missing
    // or refused.
    EXPECT_EQ(writeTime != 0, c.expected >= 0);
  }
}

// A list planted at 1 GiB (sparse) is refused before it is read, by every loader of the
// framework: nothing of it is used, and the user directory tells its format message.
// Taken in from a held list again and again, the numbers follow what was appended since,
// and a list replaced by another file is taken in whole; a list longer than its records
// may be names none.
TEST(RecordFileTest, ListedNumbersFollowAppendsAndReplacements) {
  TempFolder folder;
  // Builds an 8-byte record with the number in bytes 2 and 3, low byte first: 300 is 0x012C and
  // becomes 2C 01. Using 300 beside 3 shows that the high byte is read too.
  const auto record = [](int number) {
    std::string bytes(8, '\0');
    bytes[2] = static_cast<char>(number & 0xFF);
    bytes[3] = static_cast<char>(number >> 8);
    return bytes;
  };
  const std::string path = folder.Write("list.qor", record(3) + record(300));
  ListedNumbers listed(path, {8, 4, 2, false});
  // Opens the list anew for each round, because the path may lead to another file by then, while
  // listed lives on and carries its numbers over. A failed ASSERT leaves just this lambda; the
  // test itself goes on.
  const auto takeIn = [&] {
    SharedFile held;
    ASSERT_TRUE(held.Open(path, kModeReadWrite | kShareExclusive));
    ASSERT_TRUE(listed.TakeIn(held));
  };
  takeIn();
  EXPECT_TRUE(listed.Contains(3));
  EXPECT_TRUE(listed.Contains(300));
  EXPECT_FALSE(listed.Contains(7));

  // The first 16 bytes are the same as before, so 3 must still be known beside the new 7. The four
  // bytes of "part" are less than a record.
  test::WriteBytes(path, record(3) + record(300) + record(7) + "part");
  takeIn();
  EXPECT_TRUE(listed.Contains(7));
  EXPECT_TRUE(listed.Contains(3));

  const std::string other = folder.Write("new.qor", record(11));
  // Puts a different file under the same path. Numbers taken from the old one must go, so 3 and 7
  // may not survive beside 11.
  ASSERT_EQ(rename(other.c_str(), path.c_str()), 0);
  takeIn();
  EXPECT_TRUE(listed.Contains(11));
  EXPECT_FALSE(listed.Contains(3));
  EXPECT_FALSE(listed.Contains(7));

  // Five records are more than this list may have. Even 11, known from the round before and still
  // first in the file, is dropped.
  test::WriteBytes(path, record(11) + record(12) + record(13) + record(14) + record(15));
  takeIn();
  EXPECT_FALSE(listed.Contains(11));
  EXPECT_FALSE(listed.Contains(15));
}

TEST(RecordFileTest, LoadersRefuseAGibibyteListUnread) {
  // 1 GiB is a multiple of both 64 and 1024, so no partial record at the end can be the cause of
  // the refusal; the length alone has to be.
  constexpr long long kGibibyte = 1LL << 30;
  struct Case {
    const char* name;
    std::function<int(const std::string& path)> load;  // -1: refused
    std::string message;
  };
  const Case cases[] = {
      {"regist.qor",
       [](const std::string& path) {
         UserList users;
         const int loaded = users.LoadUserList(path, false);
         EXPECT_TRUE(users.IsEmpty());
         return loaded;
       },
       "\nファイルの形式が違います"},
      {"regist.qor",
       [](const std::string& path) {
         UserRecord user;
         // LoadUserRecord answers with a bool, mapped here to the 0 and -1 of the table. It is
         // given the same list as the case above, but refuses it without a message.
         return user.LoadUserRecord(path, 0) ? 0 : -1;
       },
       ""},
      {"fil0001.lst",
       [](const std::string& path) {
         AttachmentList attachments;
         const int loaded = attachments.LoadAttachmentList(path);
         EXPECT_TRUE(attachments.IsEmpty());
         return loaded;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder net;
    const std::string path = test::PlantSparseFile(net / c.name, kGibibyte);
    MessageCapture messages;
    EXPECT_EQ(c.load(path), -1);
    if (c.message.empty()) {
      EXPECT_THAT(messages.Texts(), IsEmpty());
    } else {
      EXPECT_THAT(messages.Texts(), ElementsAre(path + c.message));
    }
  }
}

// Gives each test a list of three users in which 1 and 3 are logged in and 2 is not. The marker is
// the login.qor in a user's folder; it is empty here, so its existence is what counts.
class UserListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = net_.Write("regist.qor", User(1, "山田太郎", "yamada") + User(2, "表示", "hyoji") +
                                         User(3, "佐藤", "sato"));
    net_.Write("001/login.qor", "");
    net_.Write("003/login.qor", "");
  }
  TempFolder net_;
  std::string path_;
};

TEST_F(UserListTest, LoggedInFilterTestsTheMarkerBesideTheList) {
  UserList all;
  ASSERT_EQ(all.LoadUserList(path_, false), 3);
  // In CP932 the second byte of 表 is 5C, the backslash, so this name shows whether the text is
  // treated as double-byte characters.
  EXPECT_EQ(all.GetAt(1).GetName(), "表示");
  EXPECT_EQ(all.folder, net_.Path());
  EXPECT_EQ(all.path, path_);
  EXPECT_NE(all.lastWriteTime, 0);

  UserList loggedIn;
  ASSERT_EQ(loggedIn.LoadUserList(path_, true), 2);
  EXPECT_EQ(loggedIn.GetAt(0).userNumber, 1);
  // The filtered list has no gaps: user 3 moves up to index 1 because user 2 is left out.
  EXPECT_EQ(loggedIn.GetAt(1).userNumber, 3);
  EXPECT_EQ(loggedIn.GetAt(1).GetLoginName(), "sato");
}

TEST_F(UserListTest, FolderTextThatIsNotThreeDigitsIsNeverLoggedIn) {
  UserRecord stray;
  stray.userNumber = 4;
  stray.folderText = ".";  // would name the list's own folder, which holds a login.qor
  stray.name = "x";
  // With this file in place, a path built from "." would find a marker. The 0 below therefore
  // comes from the check of the folder text and not from a missing file.
  net_.Write("login.qor", "");
  net_.Write("regist.qor", stray.Pack().value());
  UserList list;
  // The record itself is valid, so the filter leaves an empty list (0) and not a refused one (-1);
  // without the filter the same record is loaded.
  EXPECT_EQ(list.LoadUserList(path_, true), 0);
  EXPECT_EQ(list.LoadUserList(path_, false), 1);
}

TEST_F(UserListTest, MalformedDirectoryIsRefusedWithTheBoxInTheUiLog) {
  UserList list;
  ASSERT_EQ(list.LoadUserList(path_, false), 3);
  const std::string log = net_ / "ui.log";
  // The variable is set for the one load and removed before the results are checked, so that boxes
  // of later tests in this process do not end up in this log.
  setenv("QOR_UI_LOG", log.c_str(), 1);
  net_.Write("regist.qor", std::string(130, '\x01'));
  const int loaded = list.LoadUserList(path_, false);
  unsetenv("QOR_UI_LOG");
  EXPECT_EQ(loaded, -1);
  EXPECT_EQ(list.GetSize(), 0);
  // The line break of the message is logged as the two characters \n, and the record ends with a
  // real newline. Comparing the whole file also shows that there was exactly one box.
  EXPECT_EQ(TempFolder::Read(log), "{\"caption\":\"\",\"text\":\"" + path_ +
                                       "\\nファイルの形式が違います\",\"buttons\":\"OK\","
                                       "\"answer\":\"OK\"}\n");
}

TEST_F(UserListTest, FailedLoadEmptiesTheList) {
  UserList list;
  ASSERT_EQ(list.LoadUserList(path_, false), 3);
  MessageCapture messages;
  // A missing list is reported by -1 alone, without a box, and the three users loaded before are
  // gone.
  EXPECT_EQ(list.LoadUserList(net_ / "missing.qor", false), -1);
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_THAT(messages.Texts(), IsEmpty());
}

TEST_F(UserListTest, LoadUserRecordFindsByNumberAndKeepsTheRecordOtherwise) {
  UserRecord user;
  // selectionOrder is not part of the stored record, so loading another user into this object must
  // leave it alone.
  user.selectionOrder = 4;
  ASSERT_TRUE(user.LoadUserRecord(path_, 2));
  EXPECT_EQ(user.GetName(), "表示");
  EXPECT_EQ(user.folderText, "002");
  EXPECT_EQ(user.selectionOrder, 4);

  // No user has the number 99, yet the result is true: it says that the list could be read, not
  // that the user was found. A caller that has to know compares userNumber afterwards.
  EXPECT_TRUE(user.LoadUserRecord(path_, 99));
  EXPECT_EQ(user.GetName(), "表示");
  EXPECT_EQ(user.userNumber, 2);
  EXPECT_FALSE(user.LoadUserRecord(net_ / "missing.qor", 1));
  EXPECT_EQ(user.userNumber, 2);

  // No length check: a trailing partial record is ignored.
  net_.Write("regist.qor", TempFolder::Read(path_) + "partial");
  MessageCapture messages;
  // The file has 3 * 64 + 7 = 199 bytes, a length for which LoadUserList refuses the whole list.
  ASSERT_TRUE(user.LoadUserRecord(path_, 3));
  EXPECT_EQ(user.GetName(), "佐藤");
  EXPECT_THAT(messages.Texts(), IsEmpty());
}

TEST(AttachmentListTest, WholeRecordsOnlyAndDisplayNames) {
  TempFolder folder;
  const std::string path = folder.Write(
      "fil0001.lst",
      Attachment("C:\\文書\\見積書.xls", "", "N:\\007\\att0001.xls") + std::string(476, 'z'));
  AttachmentList list;
  ASSERT_EQ(list.LoadAttachmentList(path), 1);  // 1500 bytes
  // The title is empty, so the full source path serves as the display name.
  EXPECT_EQ(list.GetAt(0).GetDisplayName(), "C:\\文書\\見積書.xls");
  EXPECT_EQ(list.folder, folder.Path());
  EXPECT_EQ(list.LoadAttachmentList(folder / "fil0002.lst"), -1);
  EXPECT_EQ(list.GetSize(), 0);
}

// Just the part behind the last slash or backslash is used, joined to the folder of the list.
// "N:\net\007\att0001.txt" leads to att0001.txt beside the list, while "C:\Windows\.." ends in
// ".." and gives an empty path, as do "." and an empty last part.
TEST(AttachmentListTest, StoredCopyLiesBesideTheListWhateverThePathSays) {
  TempFolder folder;
  const struct {
    std::string stored;
    std::string expectedName;  // "" for refused
  } cases[] = {
      {"N:\\net\\007\\att0001.txt", "att0001.txt"},
      {"/net/007/att0002.doc", "att0002.doc"},
      {"../x", "x"},
      {"..\\x", "x"},
      {"/etc/passwd", "passwd"},
      {"C:\\Windows\\..", ""},
      {"att/.", ""},
      {"dir\\", ""},
      {"", ""},
  };
  std::string bytes;
  for (const auto& c : cases) bytes += Attachment("src", "", c.stored);
  const std::string path = folder.Write("007/sfl0001.lst", bytes);
  AttachmentList list;
  // Records with a refused name still load and keep their index; the refusal shows when their path
  // is asked for.
  ASSERT_EQ(list.LoadAttachmentList(path), static_cast<int>(std::size(cases)));
  for (int i = 0; i < list.GetSize(); ++i) {
    const auto& c = cases[i];
    // The slash operator binds before the plus, so the name is appended to the finished path of
    // "007/".
    EXPECT_EQ(list.StoredCopyPath(i), c.expectedName.empty() ? "" : folder / "007/" + c.expectedName)
        << c.stored;
  }
}

TEST(AttachmentListTest, CopyOfTheStoredCopyReplacesTheTarget) {
  TempFolder folder;
  folder.Write("007/att0001.txt", "attached");
  folder.Write("x", "outside the folder");
  const std::string path = folder.Write(
      "007/fil0001.lst", Attachment("a.txt", "", "Z:\\att0001.txt") + Attachment("a", "", "../x"));
  AttachmentList list;
  ASSERT_EQ(list.LoadAttachmentList(path), 2);
  // Longer than "attached", so a copy that wrote over the start without shortening the file would
  // leave a visible tail.
  const std::string target = folder.Write("saved.txt", "old and longer content");
  ASSERT_TRUE(list.CopyStoredCopyTo(0, target));
  EXPECT_EQ(TempFolder::Read(target), "attached");
  // "../x" means the x beside the list, which does not exist; the x above is never read.
  EXPECT_FALSE(list.CopyStoredCopyTo(1, target));
  EXPECT_EQ(TempFolder::Read(target), "attached");
  // A copy that fails on a full disk keeps the file it would have replaced, and is never
  // executable whatever that one was.
  folder.Write("007/att0001.txt", "attached anew");
  {
    // The fault ends with this block, since the copy further down has to succeed on the same
    // target.
    test::InjectedFault fault(target, test::FaultCall::kWrite, test::FaultError::kNoSpace);
    EXPECT_FALSE(list.CopyStoredCopyTo(0, target));
  }
  EXPECT_EQ(TempFolder::Read(target), "attached");
  // Gives the old target its execute bits, so that a copy that took over its mode would be noticed
  // below.
  EXPECT_EQ(chmod(target.c_str(), 0755), 0);
  ASSERT_TRUE(list.CopyStoredCopyTo(0, target));
  EXPECT_EQ(TempFolder::Read(target), "attached anew");
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0111, 0u);
  // The full listing shows that neither the failed copies nor the successful ones left a temporary
  // file behind.
  EXPECT_EQ(test::ListFolder(folder.Path()), (std::vector<std::string>{"007", "saved.txt", "x"}));
}

}  // namespace
}  // namespace qor
