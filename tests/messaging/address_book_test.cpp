/*
 * Checks the address book's recipient groups by the exact bytes left in the user's folder. A group
 * is a 256-byte record in grplst.qor plus a member file named after its number, and grpnum.qor
 * holds the last number given out. The tests create, choose, update and delete groups, first on
 * the classes directly and then through the dialogs. Many of them make a step fail and check that
 * list, member file and loaded groups stay in agreement. A fixture lays out the folder and a
 * three-user directory, and gathers the message boxes that are shown.
 */
#include "messaging/common/address_book.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "framework/user_list.h"
#include "messaging/common/group_editor.h"
#include "messaging/common/mail_delivery.h"
#include "framework/widgets/dialog_kit.h"
#include "messaging/common/widgets/address_book_dlg.h"
#include "messaging/common/widgets/group_edit_dlg.h"
#include "messaging/common/widgets/recipient_list_box.h"
#include "messaging/common/recipient_list.h"
#include "messaging/support/mail_test_support.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "messaging/support/when_shown.h"
#include "support/control_lookup.h"
#include "support/injected_fault.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {
namespace {

using test::ListFolder;
using test::ReadBytes;
using test::RecordBytes;
using test::Shifted;
using test::TempFolder;
using test::WriteBytes;

const std::string kSalesCp932 = "\x89\x63\x8b\xc6";  // 営業
const std::string kDevCp932 = "\x8a\x4a\x94\xad";    // 開発

// A group record as grplst.qor holds it, written time cleared.
std::string GroupRecordBytes(int number, const std::string& nameCp932, int count, int a = 0) {
  // Offset 36 holds number A and offset 38 number B. They are equal unless a is given, so a 0
  // cannot be asked for as number A.
  return RecordBytes(256).Byte(2, 2).Word(12, 1).Text(14, "Yamada").Word(36, a ? a : number)
      .Word(38, number).Text(76, Shifted(nameCp932)).Word(150, count).Bytes();
}

// The member's folder is the number padded to three digits, so user 2 gets "002" at offset 21 and
// the number itself at 26.
std::string MemberBytes(int number, const std::string& name) {
  char folder[8];
  std::snprintf(folder, sizeof folder, "%03d", number);
  return RecordBytes(64).Text(0, name).Text(21, folder).Word(26, number).Bytes();
}

// The records of grplst.qor with their written times checked and cleared (records the test
// wrote itself have none).
std::vector<std::string> GroupRecords(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  std::vector<std::string> records;
  // Only whole records are taken, so a tail shorter than 256 bytes is left out of the result.
  for (size_t at = 0; at + 256 <= bytes.size(); at += 256) {
    std::string record = bytes.substr(at, 256);
    if (record.substr(40, 18) == std::string(18, '\0')) {
      records.push_back(record);
      continue;
    }
    test::ExpectRecentStoredTime(record);
    // With the 18 time bytes cleared, the record can be compared byte for byte with
    // GroupRecordBytes, whatever the time of the run.
    record.replace(40, 18, 18, '\0');
    records.push_back(record);
  }
  return records;
}

// Gives each test the folder of user 1, a directory of three users and a message presenter that
// answers from answers_ and keeps the texts in shown_.
class AddressBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir(folder_.c_str(), 0755);
    test::WriteUserDirectory(net_.Path(), {test::TestUser(1, "Yamada"),
                                           test::TestUser(2, "Suzuki"), test::TestUser(3, "Sato")});
    ASSERT_EQ(users_.LoadUserList(net_ / "regist.qor", false), 3);
    // The presenter uses this fixture's members, so it has to be taken away in TearDown before
    // they are destroyed. With no answer queued, the first button of the box is taken.
    SetMessagePresenter([this](const MessageRequest& request) {
      shown_.push_back(request.text);
      if (answers_.empty()) return AnswersOf(request.buttons).front();
      const MessageAnswer answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  void TearDown() override { SetMessagePresenter(nullptr); }

  std::string File(const std::string& name) const { return folder_ + "/" + name; }
  // Builds a new book on the same folder at each call, with nothing loaded yet. The folder is
  // passed with its closing slash.
  AddressBook Book(GroupDeletionRule rule = kComposerGroupDeletion) const {
    return AddressBook(folder_ + "/", test::TestUser(1, "Yamada"), rule);
  }
  // The book with its group list loaded.
  AddressBook LoadedBook(GroupDeletionRule rule = kComposerGroupDeletion) const {
    AddressBook book = Book(rule);
    // A load gives 1 for success, and that includes a folder which has no grplst.qor yet.
    EXPECT_EQ(book.LoadGroupList(book.GroupListPath()), 1);
    return book;
  }
  // The items are positions in the user list, not user numbers: Members({1, 2}) gives users 2 and
  // 3.
  std::vector<GroupMember> Members(std::initializer_list<int> items) const {
    std::vector<GroupMember> members;
    for (int item : items) members.push_back(GroupMember::FromUser(users_.GetAt(item)));
    return members;
  }
  // Three groups as the composer made them: 営業 {2, 3}, 開発 {1}, 営業 {3}.
  void WriteThreeGroups() {
    // Groups 1 and 3 share a name, so only the number can tell them apart. No grpnum.qor is
    // written, so its appearance would show that a number was drawn.
    WriteBytes(File("grplst.qor"), GroupRecordBytes(1, kSalesCp932, 2) +
                                       GroupRecordBytes(2, kDevCp932, 1) +
                                       GroupRecordBytes(3, kSalesCp932, 1));
    WriteBytes(File("grp0001.lst"), MemberBytes(2, "Suzuki") + MemberBytes(3, "Sato"));
    WriteBytes(File("grp0002.lst"), MemberBytes(1, "Yamada"));
    WriteBytes(File("grp0003.lst"), MemberBytes(3, "Sato"));
  }

  TempFolder net_;
  // This is initialized from net_, which must therefore stay declared before it.
  const std::string folder_ = net_ / "001";
  UserList users_;
  std::deque<MessageAnswer> answers_;
  std::vector<std::string> shown_;
};

TEST_F(AddressBookTest, CreatedGroupsAreListedInCreationOrderWithTheirMembersInExactBytes) {
  AddressBook book = LoadedBook();  // no list yet
  EXPECT_TRUE(book.Groups().IsEmpty());

  ASSERT_TRUE(book.CreateGroup("営業", Members({1, 2})));
  ASSERT_TRUE(book.CreateGroup("営業", Members({0})));  // the same name is kept twice

  EXPECT_EQ(ListFolder(folder_), (std::vector<std::string>{"grp0001.lst", "grp0002.lst",
                                                           "grplst.qor", "grpnum.qor"}));
  // The counter keeps the last number given out, so it is 2 after two groups and the next group
  // would start from 3.
  EXPECT_EQ(ReadBytes(File("grpnum.qor")), test::CounterBytes(2));
  EXPECT_EQ(GroupRecords(File("grplst.qor")),
            (std::vector<std::string>{GroupRecordBytes(1, kSalesCp932, 2),
                                      GroupRecordBytes(2, kSalesCp932, 1)}));
  EXPECT_EQ(ReadBytes(File("grp0001.lst")), MemberBytes(2, "Suzuki") + MemberBytes(3, "Sato"));
  EXPECT_EQ(ReadBytes(File("grp0002.lst")), MemberBytes(1, "Yamada"));

  ASSERT_EQ(book.LoadGroupList(book.GroupListPath()), 1);
  ASSERT_EQ(book.Groups().GetSize(), 2);
  EXPECT_EQ(book.Groups().GetAt(0).title, "営業");
  EXPECT_EQ(book.Groups().GetAt(1).title, "営業");
  // The offset is the record's place in the file, so the second record of 256 bytes starts at 256.
  EXPECT_EQ(book.Groups().GetAt(1).recordOffset, 256);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(AddressBookTest, ChoosingAGroupSelectsItsMembersWhoAreStillRegistered) {
  // The only group has number 7 but stands in row 0, so mixing up row and number would show.
  WriteBytes(File("grplst.qor"), GroupRecordBytes(7, kSalesCp932, 3));
  // User 9 left the user directory.
  WriteBytes(File("grp0007.lst"),
             MemberBytes(3, "Sato") + MemberBytes(9, "Gone") + MemberBytes(2, "Suzuki"));
  AddressBook book = LoadedBook();

  ASSERT_TRUE(book.ReadSelectedGroupMembers(0));
  EXPECT_EQ(book.LastGroupNumber(), 7);
  // The numbers come in file order and still include user 9, as reading a group does not consult
  // the user directory.
  EXPECT_EQ(book.MemberNumbers(), (std::vector<int32_t>{3, 9, 2}));

  RecipientList recipients;
  recipients.FillUserListBox(users_);
  recipients.SetSelected(0, true);  // the group replaces the whole selection
  // Number 9 matches no line in the user list and is passed over without an error, so two of the
  // three members end up selected.
  recipients.SelectUsersByNumber(book.MemberNumbers());
  EXPECT_EQ(recipients.SelectedCount(), 2);
  EXPECT_FALSE(recipients.IsSelected(0));
  ASSERT_EQ(recipients.SelectedUsers().size(), 2u);
  EXPECT_EQ(recipients.SelectedUsers()[0].name, "Suzuki");  // list order
  EXPECT_EQ(recipients.SelectedUsers()[1].name, "Sato");

  // A group whose member list is gone chooses nobody.
  ASSERT_TRUE(std::filesystem::remove(File("grp0007.lst")));
  EXPECT_FALSE(book.ReadSelectedGroupMembers(0));
  // The failed read also drops the members 3, 9 and 2 of the read before, so an old group cannot
  // be chosen by mistake.
  EXPECT_TRUE(book.MemberNumbers().empty());
}

TEST(RecipientListTest, FindUserItemSearchesAfterTheStartThenWrapsToIt) {
  UserList users;
  // User 2 is listed twice, so the result depends on where the search starts.
  for (int number : {2, 3, 2}) users.Add(test::TestUser(number, "u"));
  RecipientList list;
  list.FillUserListBox(users);
  const struct {
    int start, number, found;
  } cases[] = {{-1, 2, 0}, {0, 2, 2}, {2, 2, 0}, {1, 3, 1}, {-1, 9, -1}, {1, 9, -1}};
  // Starting from 0, number 2 is found at 2; starting from 2, the search wraps round to 0. From 1,
  // number 3 is found only on coming back to item 1 itself. A start of -1 begins at the top, and a
  // result of -1 means no match.
  for (const auto& c : cases) {
    EXPECT_EQ(list.FindUserItem(c.start, c.number), c.found) << c.start << " " << c.number;
  }
}

TEST_F(AddressBookTest, UpdateRewritesTheMemberListButNotTheGroupRecord) {
  WriteThreeGroups();
  const std::string list = ReadBytes(File("grplst.qor"));
  AddressBook book = LoadedBook();
  ASSERT_TRUE(book.ReadSelectedGroupMembers(0));

  // The group has to be read first, because LastGroupNumber gives the number of the group read
  // last, here 1 for row 0.
  GroupEditor editor(book, GroupEditMode::kUpdate, book.LastGroupNumber());
  EXPECT_TRUE(editor.NameReadOnly());
  EXPECT_EQ(editor.InitialMembers(), (std::vector<int32_t>{2, 3}));
  // An update does not use the name passed in, as the unchanged group list shows below.
  ASSERT_TRUE(editor.Commit("ignored", {users_.GetAt(0), users_.GetAt(2)}));

  EXPECT_EQ(ReadBytes(File("grp0001.lst")), MemberBytes(1, "Yamada") + MemberBytes(3, "Sato"));
  EXPECT_EQ(ReadBytes(File("grplst.qor")), list);  // the count stays 2
  // An update keeps the group's number, so the counter file is not even created.
  EXPECT_FALSE(test::Exists(File("grpnum.qor")));
}

TEST_F(AddressBookTest, AnUpdateThatCannotBeWrittenKeepsTheMembers) {
  WriteThreeGroups();
  const std::string members = ReadBytes(File("grp0001.lst"));
  AddressBook book = LoadedBook();
  test::MessageCapture boxes;
  // The save is stopped once while the data is written and once at the rename, and the old member
  // file must survive both.
  for (test::FaultCall call : {test::FaultCall::kWrite, test::FaultCall::kRename}) {
    // The fault lasts for one pass of the loop, so the second pass meets only its own.
    test::InjectedFault fault(File("grp0001.lst"), call, test::FaultError::kNoSpace);
    EXPECT_FALSE(book.WriteGroupMembers(1, {GroupMember::FromUser(users_.GetAt(0))}));
  }
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>(2, File("grp0001.lst") + " ファイルの書き込みに失敗しました"));
  EXPECT_EQ(ReadBytes(File("grp0001.lst")), members);
  // A failed save must also clean up after itself, so no temporary file may stay beside the lists.
  for (const std::string& name : test::ListFolder(folder_)) {
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
  }
}

TEST_F(AddressBookTest, GroupEditorEnablesOkOnceANameAndAUserAreGiven) {
  AddressBook book = Book();
  GroupEditor editor(book, GroupEditMode::kAdd);
  EXPECT_FALSE(editor.NameReadOnly());
  EXPECT_TRUE(editor.InitialMembers().empty());
  EXPECT_FALSE(editor.OkEnabled());
  // OK is worked out anew at each event. A name change needs both a name and a selected user,
  // while a selection change to 0 users leaves the button as it was.
  editor.OnNameChanged("営業", 0);
  EXPECT_FALSE(editor.OkEnabled());
  editor.OnSelectionChanged("営業", 1);
  EXPECT_TRUE(editor.OkEnabled());
  editor.OnSelectionChanged("営業", 0);  // an emptied selection leaves OK enabled
  EXPECT_TRUE(editor.OkEnabled());
  editor.OnNameChanged("", 1);
  EXPECT_FALSE(editor.OkEnabled());
  editor.OnNameChanged("開", 1);
  EXPECT_TRUE(editor.OkEnabled());

  // The name that counts is the one handed to Commit, not the 開 last reported by OnNameChanged.
  ASSERT_TRUE(editor.Commit("開発", {users_.GetAt(1)}));
  EXPECT_EQ(GroupRecords(File("grplst.qor")),
            std::vector<std::string>{GroupRecordBytes(1, kDevCp932, 1)});
  EXPECT_EQ(ReadBytes(File("grp0001.lst")), MemberBytes(2, "Suzuki"));
}

TEST_F(AddressBookTest, ANewGroupSkipsNumbersStillInUse) {
  // The counter would give 5 next, but a record in the list still has it. 6 is taken by a member
  // file, so the group becomes 7 and the counter moves to 7 as well.
  WriteBytes(File("grpnum.qor"), test::CounterBytes(4));
  WriteBytes(File("grplst.qor"), GroupRecordBytes(5, kDevCp932, 1));  // listed, file gone
  WriteBytes(File("grp0006.lst"), "left over");
  AddressBook book = LoadedBook();

  ASSERT_TRUE(book.CreateGroup("営業", Members({2})));

  EXPECT_EQ(ReadBytes(File("grpnum.qor")), test::CounterBytes(7));
  // The stray file belongs to no listed group, yet its content must not be overwritten.
  EXPECT_EQ(ReadBytes(File("grp0006.lst")), "left over");
  EXPECT_EQ(ReadBytes(File("grp0007.lst")), MemberBytes(3, "Sato"));
  EXPECT_EQ(GroupRecords(File("grplst.qor")),
            (std::vector<std::string>{GroupRecordBytes(5, kDevCp932, 1),
                                      GroupRecordBytes(7, kSalesCp932, 1)}));
}

TEST_F(AddressBookTest, AGroupThatCannotBeNumberedOrNamedIsNotCreatedAndSaysSo) {
  AddressBook book = Book();
  // This character does not exist in CP932, the encoding in which the list stores names, so the
  // name is refused rather than stored changed.
  EXPECT_FALSE(book.CreateGroup("𠮷", Members({1})));
  EXPECT_EQ(shown_, std::vector<std::string>{"グループ名に使えない文字があります。"});
  mkdir(File("grpnum.qor").c_str(), 0755);  // the counter cannot be opened: it yields 0
  EXPECT_FALSE(book.CreateGroup("営業", Members({1})));
  EXPECT_EQ(shown_.back(), File("grpnum.qor") + " グループ番号を取得できませんでした");
  // Only the folder made by the test is there: neither failure left a member file or a group list
  // behind.
  EXPECT_EQ(ListFolder(folder_), std::vector<std::string>{"grpnum.qor"});
  EXPECT_FALSE(AddressBook("", test::TestUser(1, "Yamada")).CreateGroup("営業", Members({1})));
  EXPECT_EQ(shown_.back(), kNoUserFolderText);
}

TEST_F(AddressBookTest, AGroupListOfTheWrongLengthSaysSoAndNewGroupsAreStillAppended) {
  // 300 bytes are one record and 44 bytes over, so the length is no multiple of 256 and the whole
  // list is rejected.
  WriteBytes(File("grplst.qor"), std::string(300, 'x'));
  AddressBook book = Book();
  EXPECT_EQ(book.LoadGroupList(book.GroupListPath()), -1);
  EXPECT_TRUE(book.Groups().IsEmpty());
  EXPECT_EQ(shown_, std::vector<std::string>{File("grplst.qor") + "ファイルの形式が違います"});
  ASSERT_TRUE(book.CreateGroup("営業", Members({1})));
  // The new record is added at the very end, 300 + 256 = 556, and the bytes already there stay in
  // the file.
  EXPECT_EQ(ReadBytes(File("grplst.qor")).size(), 556u);
}

TEST_F(AddressBookTest, DeletingAGroupCompactsTheListAndThenRemovesItsMembers) {
  WriteThreeGroups();
  const std::string before = ReadBytes(File("grplst.qor"));
  AddressBook book = LoadedBook();

  ASSERT_TRUE(book.DeleteGroup(1));
  // Row 1 covers bytes 256 to 511, so what remains is the first record followed directly by the
  // third.
  EXPECT_EQ(ReadBytes(File("grplst.qor")), before.substr(0, 256) + before.substr(512, 256));
  EXPECT_EQ(ListFolder(folder_), (std::vector<std::string>{"grp0001.lst", "grp0003.lst",
                                                           "grplst.qor"}));
  // The groups in memory shrink along with the file, without a new load.
  ASSERT_EQ(book.Groups().GetSize(), 2);
  EXPECT_EQ(book.Groups().GetAt(1).numberA, 3);
  // The stored write time must follow the book's own rewrite, so that it matches the file as it
  // now stands.
  EXPECT_EQ(book.Groups().lastWriteTime, FileLastWriteTime(File("grplst.qor")));

  // A member list already gone is no failure; the last group leaves an empty list.
  ASSERT_TRUE(std::filesystem::remove(File("grp0003.lst")));
  // Row 1 is now group 3, as the list has moved up, and its member file was just removed.
  ASSERT_TRUE(book.DeleteGroup(1));
  ASSERT_TRUE(book.DeleteGroup(0));
  // Deleting the last group leaves the list file in place with no bytes in it.
  EXPECT_EQ(ReadBytes(File("grplst.qor")), "");
  EXPECT_EQ(ListFolder(folder_), std::vector<std::string>{"grplst.qor"});
  EXPECT_TRUE(book.Groups().IsEmpty());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(AddressBookTest, ADeletionThatCannotReplaceTheListLeavesItAndTheMembersAsTheyWere) {
  struct Case {
    const char* what;
    // Puts the obstacle in place. It returns the process that holds a file, or null where a file
    // or folder is obstacle enough.
    std::function<std::unique_ptr<test::ChildProcess>()> setUp;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"list held by another program",
       [&] {
         bool held = false;
         auto holder = test::HoldFile(File("grplst.qor"), kModeReadWrite | kShareExclusive, &held);
         EXPECT_TRUE(held);
         return holder;
       },
       "タイトルファイルのオープンに失敗しました！！"},
      {"temporary copy cannot be created",
       [&] {
         // A folder under the name of the temporary copy keeps a file of that name from being
         // created.
         mkdir(File("grplst.Sav").c_str(), 0755);
         return nullptr;
       },
       "セーブファイルのオープンに失敗しました！！"},
      {"two records carry the number: the length check fails",
       [&] {
         // Number 2 now stands in two of four records, so leaving out both gives 512 bytes where
         // one deletion should give 768.
         WriteBytes(File("grplst.qor"), ReadBytes(File("grplst.qor")) +
                                            GroupRecordBytes(2, kDevCp932, 1));
         return nullptr;
       },
       "セーブファイルの書き込みに失敗しました！！"},
      {"another deletion holds the lock",
       [&] {
         // It is enough that the lock file exists; it needs no content.
         WriteBytes(File("grplst.loc"), "");
         return nullptr;
       },
       File("grplst.loc") + " タイムオーバ！！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteThreeGroups();
    AddressBook book = LoadedBook();
    // The obstacle is set up after the book is loaded, so it meets only the deletion, and the
    // holder lives until the end of this pass.
    const auto holder = c.setUp();
    // Read after the setup, because one case adds a record to the list.
    const std::string list = ReadBytes(File("grplst.qor"));
    shown_.clear();

    EXPECT_FALSE(book.DeleteGroup(1));

    EXPECT_EQ(shown_, std::vector<std::string>{c.message});
    EXPECT_EQ(ReadBytes(File("grplst.qor")), list);
    EXPECT_EQ(ReadBytes(File("grp0002.lst")), MemberBytes(1, "Yamada"));
    // The book still has the three groups it loaded, even in the case whose file holds four
    // records.
    EXPECT_EQ(book.Groups().GetSize(), 3);
    std::filesystem::remove_all(File("grplst.Sav"));
    std::filesystem::remove(File("grplst.loc"));
    // The obstacles are gone by now, so the four files are the group list and three member files.
    // A forgotten temporary copy or lock would make it five.
    EXPECT_EQ(ListFolder(folder_).size(), 4u);  // nothing else was left behind
  }
}

TEST_F(AddressBookTest, TwoDeletersAndACreatorAtOnceLoseNoGroup) {
  AddressBook book = Book();
  // These take the numbers 1 to 30, so the groups the racer creates must start at 31.
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(book.CreateGroup("d" + std::to_string(i), Members({1})));
  }
  std::vector<std::unique_ptr<test::ChildProcess>> racers;
  for (std::vector<std::string> op : {std::vector<std::string>{"delete"}, {"delete"},
                                      {"create", "30"}}) {
    // Each racer is a process of its own, so the files are contended for between programs and not
    // just between objects.
    op.insert(op.begin(), {test::TestProgram("group_racer"), folder_});
    racers.push_back(std::make_unique<test::ChildProcess>(op));
    ASSERT_TRUE(racers.back()->Started());
  }
  int deleted = 0;
  for (int i = 0; i < 2; ++i) {
    // Reading the answer waits for the racer, so the files are looked at only after the three have
    // reported.
    const std::optional<std::string> line = racers[static_cast<size_t>(i)]->ReadLine();
    ASSERT_TRUE(line && line->starts_with("deleted ")) << line.value_or("no answer");
    deleted += std::stoi(line->substr(8));
  }
  EXPECT_EQ(racers[2]->ReadLine(), "created 30");
  // The deleters share the 30 groups in any split, such as 12 and 18, but a group counted twice or
  // missed would change the sum.
  EXPECT_EQ(deleted, 30);

  ASSERT_EQ(book.LoadGroupList(book.GroupListPath()), 1);
  ASSERT_EQ(book.Groups().GetSize(), 30);
  std::vector<std::string> files = {"grplst.qor", "grpnum.qor"};
  for (int i = 0; i < 30; ++i) {
    const ListRecord& group = book.Groups().GetAt(i);
    EXPECT_EQ(group.title, "c" + std::to_string(i));
    // The creator's groups are complete, in order and numbered 31 to 60, so no number was given
    // twice and no new record was lost in a deleter's rewrite.
    EXPECT_EQ(group.numberA, 31 + i);
    EXPECT_EQ(ReadBytes(book.MemberListPath(group.numberA)), MemberBytes(2, "user2"));
    files.push_back(LastPathComponent(book.MemberListPath(group.numberA)));
  }
  std::sort(files.begin(), files.end());
  // The exact listing also shows that the deleted groups' member files, the temporary copy and the
  // lock file are gone.
  EXPECT_EQ(ListFolder(folder_), files);
}

// Sets or clears the append-only flag of a folder: files can be created in it, but no name
// in it can be replaced or removed. False where the file system or the rights refuse.
bool SetAppendOnly(const std::string& folder, bool on) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // The present flags are read first so that only this one bit changes and others set on the
  // folder are kept.
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
}

TEST_F(AddressBookTest, AFailedReplaceLeavesTheListAndTheMemberFile) {
  WriteThreeGroups();
  // Without the lock file, whose removal the folder would refuse as well.
  AddressBook book = LoadedBook({false, "grplst.Sav", RecordKey::kNumberA, true});
  const std::string list = ReadBytes(File("grplst.qor"));
  // Setting the flag usually needs special rights and a file system that supports it, so the test
  // is skipped where that fails.
  if (!SetAppendOnly(folder_, true)) GTEST_SKIP() << "no append-only folders here";

  const bool deleted = book.DeleteGroup(0);
  // Cleared before the checks, since the temporary folder could not be removed while the flag is
  // on.
  SetAppendOnly(folder_, false);

  EXPECT_FALSE(deleted);
  // The message names the replace step, so the deletion got as far as writing its copy and did not
  // fail earlier.
  EXPECT_EQ(shown_, std::vector<std::string>{"タイトルファイルの置き換えに失敗しました！！"});
  EXPECT_EQ(ReadBytes(File("grplst.qor")), list);
  EXPECT_EQ(ReadBytes(File("grp0001.lst")), MemberBytes(2, "Suzuki") + MemberBytes(3, "Sato"));
  EXPECT_EQ(book.Groups().GetSize(), 3);
}

TEST_F(AddressBookTest, TheMessageSenderDeletesByNumberBWithoutLockOrMessage) {
  // Number A differs from number B in the middle record: only number B names the group.
  WriteBytes(File("grplst.qor"), GroupRecordBytes(1, kSalesCp932, 2) +
                                     GroupRecordBytes(2, kDevCp932, 1, 1) +
                                     GroupRecordBytes(3, kSalesCp932, 1));
  WriteBytes(File("grp0002.lst"), MemberBytes(1, "Yamada"));
  WriteBytes(File("grplst.loc"), "");  // the composer's lock is not the sender's concern
  // The middle record has number A 1 and number B 2. Matching by number A would hit the first
  // record, while number B drops only the middle one.
  const std::string before = ReadBytes(File("grplst.qor"));
  AddressBook book = LoadedBook(kMessageSenderGroupDeletion);

  ASSERT_TRUE(book.DeleteGroup(1));
  EXPECT_EQ(ReadBytes(File("grplst.qor")), before.substr(0, 256) + before.substr(512, 256));
  EXPECT_FALSE(test::Exists(File("grp0002.lst")));
  // The sender's rule uses a temporary copy under a name of its own, and it must not outlast a
  // successful deletion.
  EXPECT_FALSE(test::Exists(File("SaveFile.Sav")));

  // With a folder in the copy's place the deletion fails, and under this rule the only sign of it
  // is the false result.
  mkdir(File("SaveFile.Sav").c_str(), 0755);
  EXPECT_FALSE(book.DeleteGroup(0));
  EXPECT_TRUE(shown_.empty());
  // One of three groups went in the first deletion, and the failed second one took nothing more
  // from memory.
  EXPECT_EQ(book.Groups().GetSize(), 2);
}

// The dialogs of the address book, driven as a user drives them.
class AddressBookDialogTest : public AddressBookTest {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is made, so this comes before the
    // dialog.
    test::App();
    AddressBookTest::SetUp();
    // The folder is still empty at this point, so a test that lays out groups afterwards has to
    // build the dialog again.
    dialog_ = std::make_unique<CAddressBookDlg>(Book(), users_, "ＭＯＲＵＫＡ　メール送信", nullptr);
  }

  QPushButton* Button(int id) const { return test::FindControl<QPushButton>(*dialog_, id); }
  QAbstractItemView* Groups() const { return test::FindControl<QAbstractItemView>(*dialog_, 1000); }
  // Works directly on the selection model and adds the row to what is already selected, so a test
  // that wants one row alone must clear the selection first.
  static void Select(QAbstractItemView* list, int row) {
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // The order is choose, update, delete: the three buttons that need a selected group.
  std::vector<bool> GroupButtonsEnabled() const {
    return {Button(kIdOk)->isEnabled(), Button(102)->isEnabled(), Button(180)->isEnabled()};
  }
  std::vector<std::string> GroupNames() const {
    std::vector<std::string> names;
    for (int row = 0; row < Groups()->model()->rowCount(); ++row) {
      names.push_back(Groups()->model()->index(row, 0).data().toString().toStdString());
    }
    return names;
  }

  std::unique_ptr<CAddressBookDlg> dialog_;
};

TEST_F(AddressBookDialogTest, AGroupAddedInTheEditorIsListedAndChoosingItGivesItsMembers) {
  EXPECT_EQ(dialog_->windowTitle().toStdString(), "ＭＯＲＵＫＡ　アドレス帳");
  const struct {
    int id;
    const char* text;
    bool enabled;
  } buttons[] = {{1, "選択", false}, {2, "取消", true}, {113, "追加", true},
                 {102, "更新", false}, {180, "削除", false}};
  for (const auto& b : buttons) {
    EXPECT_EQ(Button(b.id)->text().toStdString(), b.text);
    EXPECT_EQ(Button(b.id)->isEnabled(), b.enabled) << b.id;
  }
  // The steps are set up before the click on 追加, because the checks after that click expect the
  // editor to be finished already.
  test::WhenShown<CGroupEditDlg>([](CGroupEditDlg* editor) {
    EXPECT_EQ(editor->windowTitle().toStdString(), "ＭＯＲＵＫＡ　アドレス帳");
    auto* ok = test::FindControl<QPushButton>(*editor, kIdOk);
    auto* users = test::FindControl<CRecipientListBox>(*editor, 1119);
    EXPECT_EQ(users->model()->rowCount(), 3);
    EXPECT_FALSE(ok->isEnabled());
    // Rows 1 and 2 are users 2 and 3, the members expected in the new file.
    Select(users, 1);
    Select(users, 2);
    EXPECT_FALSE(ok->isEnabled());  // no name yet
    test::FindControl<QLineEdit>(*editor, 1000)->setText("営業");
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
  });
  Button(113)->click();
  EXPECT_EQ(GroupRecords(File("grplst.qor")),
            std::vector<std::string>{GroupRecordBytes(1, kSalesCp932, 2)});
  EXPECT_EQ(ReadBytes(File("grp0001.lst")), MemberBytes(2, "Suzuki") + MemberBytes(3, "Sato"));
  EXPECT_EQ(ReadBytes(File("grpnum.qor")), test::CounterBytes(1));
  EXPECT_EQ(GroupNames(), std::vector<std::string>{"営業"});
  // The list is filled again with no line selected, so the new group has to be picked before it
  // can be used.
  EXPECT_EQ(GroupButtonsEnabled(), (std::vector<bool>{false, false, false}));

  Select(Groups(), 0);
  EXPECT_EQ(GroupButtonsEnabled(), (std::vector<bool>{true, true, true}));
  Button(kIdOk)->click();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(dialog_->MemberNumbers(), (std::vector<int32_t>{2, 3}));
}

TEST_F(AddressBookDialogTest, UpdateChangesOnlyTheMembersAndDeleteAsksFirst) {
  WriteThreeGroups();
  // The dialog from SetUp was made before the groups existed, so a new one is needed to show them.
  dialog_ = std::make_unique<CAddressBookDlg>(Book(), users_, "ＭＯＲＵＫＡ　メール送信", nullptr);
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"営業", "開発", "営業"}));
  const std::string list = ReadBytes(File("grplst.qor"));

  Select(Groups(), 2);
  test::WhenShown<CGroupEditDlg>([](CGroupEditDlg* editor) {
    auto* name = test::FindControl<QLineEdit>(*editor, 1000);
    EXPECT_EQ(name->text().toStdString(), "営業");
    EXPECT_TRUE(name->isReadOnly());
    auto* users = test::FindControl<CRecipientListBox>(*editor, 1119);
    EXPECT_EQ(users->selectionModel()->selectedRows().size(), 1);
    // Group 3 has user 3 as its only member, and that user stands in row 2 of the editor's list.
    EXPECT_TRUE(users->selectionModel()->isRowSelected(2, {}));
    Select(users, 0);
    test::FindControl<QPushButton>(*editor, kIdOk)->click();
  });
  Button(102)->click();
  // Members are written in the order of the user list, so user 1 comes first although it was
  // selected last.
  EXPECT_EQ(ReadBytes(File("grp0003.lst")), MemberBytes(1, "Yamada") + MemberBytes(3, "Sato"));
  EXPECT_EQ(ReadBytes(File("grplst.qor")), list);  // its count stays 1

  // Without this, row 2 could remain selected beside row 1 and the deletion would not be about one
  // group.
  Groups()->clearSelection();
  Select(Groups(), 1);
  answers_ = {MessageAnswer::kNo};
  Button(180)->click();
  EXPECT_EQ(shown_, std::vector<std::string>{"削除してもいいですか？"});
  EXPECT_EQ(ReadBytes(File("grplst.qor")), list);
  EXPECT_TRUE(test::Exists(File("grp0002.lst")));
  // Answering No also clears the selection, which is why the row is selected again before the
  // second try.
  EXPECT_EQ(GroupButtonsEnabled(), (std::vector<bool>{false, false, false}));

  Select(Groups(), 1);
  answers_ = {MessageAnswer::kYes};
  Button(180)->click();
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"営業", "営業"}));
  // Only the middle record, bytes 256 to 511, is gone, and the other two are unchanged.
  EXPECT_EQ(ReadBytes(File("grplst.qor")), list.substr(0, 256) + list.substr(512));
  EXPECT_FALSE(test::Exists(File("grp0002.lst")));
  EXPECT_EQ(GroupButtonsEnabled(), (std::vector<bool>{false, false, false}));
}

TEST_F(AddressBookDialogTest, ADeletionThatCannotReplaceTheListKeepsItsLine) {
  WriteThreeGroups();
  dialog_ = std::make_unique<CAddressBookDlg>(Book(), users_, "ＭＯＲＵＫＡ　メール送信", nullptr);
  const std::string list = ReadBytes(File("grplst.qor"));
  bool held = false;
  // The other process has the list open for itself alone, so the deletion the user confirms fails
  // when it opens the file.
  auto holder = test::HoldFile(File("grplst.qor"), kModeReadWrite | kShareExclusive, &held);
  ASSERT_TRUE(held);
  Select(Groups(), 0);
  answers_ = {MessageAnswer::kYes};
  Button(180)->click();
  // The question comes first and the failure after it, so the list is opened for deleting only
  // once the user has agreed.
  EXPECT_EQ(shown_, (std::vector<std::string>{"削除してもいいですか？",
                                              "タイトルファイルのオープンに失敗しました！！"}));
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"営業", "開発", "営業"}));
  // Ends the hold, and the list is then compared with its state before the attempt.
  holder.reset();
  EXPECT_EQ(ReadBytes(File("grplst.qor")), list);
  EXPECT_TRUE(test::Exists(File("grp0001.lst")));
}

}  // namespace
}  // namespace qor
