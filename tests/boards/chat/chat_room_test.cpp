// The chat room's files as several participants share them: the lines and records in exact
// bytes, each reader's position, the participant list and its compaction, and the log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "boards/chat/chat_room.h"
#include "platform/network_folder.h"
#include "platform/shared_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/folder_snapshot.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using LeaveResult = ChatParticipantList::LeaveResult;
using test::ReadBytes;
using test::RecordBytes;
using test::ShiftedBytes;
using test::WriteBytes;

const std::string kYamada = "\x8e\x52\x93\x63";  // 山田 in CP932
const std::string kEntered = "\x82\xb3\x82\xf1\x82\xaa\x93\xfc\x82\xc1\x82\xc4\x82\xab\x82\xbd"
                             "\x82\xe6\x81\x60\x81\x42";  // さんが入ってきたよ～。
const std::string kLeft = "\x82\xb3\x82\xf1\x82\xaa\x8f\x6f\x82\xc4\x82\xa2\x82\xc1\x82\xbf"
                          "\x82\xe1\x82\xbd\x82\xe6\x81\x60\x81\x42";  // さんが出ていっちゃたよ～。

ChatParticipant Participant(const std::string& handle, int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", number);
  return {handle, text, static_cast<int16_t>(number)};
}

std::string Record(const std::string& handleCp932, int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", number);
  return RecordBytes(64).Text(0, handleCp932).Text(21, text).Word(26, number).Bytes();
}

class ChatRoomTest : public ::testing::Test {
 protected:
  std::string Folder() const { return net_.Path() + "/cha/"; }
  std::string Chat() const { return Folder() + "CHAT.QOR"; }
  std::string Users() const { return Folder() + "USER.QOR"; }
  ChatRoom Room(const std::string& handle, int number) const {
    return ChatRoom(Folder(), Participant(handle, number));
  }
  void SetUp() override {
    SetNetworkFolder(net_.Path());
    ASSERT_TRUE(ChatRoom::CreateFolder(Folder()));
  }
  void TearDown() override { SetNetworkFolder(""); }

  test::TempFolder net_;
};

// Two enter, talk and leave: every byte of both files, the lines read by each in order, and
// the last to leave takes both files with it while cha stays.
TEST_F(ChatRoomTest, TwoParticipantsTalkInExactBytesAndTheLastToLeaveEmptiesTheRoom) {
  ChatRoom yamada = Room("山田", 1), suzuki = Room("Suzuki", 2);
  EXPECT_TRUE(ChatRoom::CreateFolder(Folder()));  // an existing folder is fine
  ASSERT_TRUE(yamada.Enter());
  bool announced = false;
  // The first in an empty room reads only its own entry line.
  EXPECT_EQ(yamada.AnnounceEntry(100, &announced), "山田さんが入ってきたよ～。\r\n");
  EXPECT_TRUE(announced);
  // The list loaded at the entry holds those before and the own record, and it is not taken
  // for changed at the first check.
  ASSERT_TRUE(suzuki.Enter());
  EXPECT_EQ(suzuki.Participants().Participants().GetSize(), 2);
  EXPECT_EQ(suzuki.Participants().Participants().GetAt(1).handle, "Suzuki");
  EXPECT_FALSE(suzuki.ReloadParticipantsIfChanged());
  // A later participant reads the whole conversation with its own line.
  EXPECT_EQ(suzuki.AnnounceEntry(100), "山田さんが入ってきたよ～。\r\nSuzukiさんが入ってきたよ～。\r\n");
  EXPECT_TRUE(yamada.Send("こんにちは"));
  EXPECT_FALSE(suzuki.Send(""));  // an empty input writes nothing
  EXPECT_TRUE(suzuki.Send("hi"));
  // Each reads from its own position.
  EXPECT_EQ(suzuki.ReadNew(), "山田>こんにちは\r\nSuzuki>hi\r\n");
  EXPECT_EQ(yamada.ReadNew(), "Suzukiさんが入ってきたよ～。\r\n山田>こんにちは\r\nSuzuki>hi\r\n");
  EXPECT_EQ(yamada.ReadNew(), std::nullopt);

  const std::string lines = kYamada + kEntered + "\r\nSuzuki" + kEntered + "\r\n" + kYamada +
                            ">\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\r\nSuzuki>hi\r\n";
  EXPECT_EQ(ReadBytes(Chat()), ShiftedBytes(lines));
  EXPECT_EQ(ReadBytes(Users()), Record(kYamada, 1) + Record("Suzuki", 2));
  EXPECT_TRUE(yamada.ReloadParticipantsIfChanged());
  EXPECT_FALSE(yamada.ReloadParticipantsIfChanged());
  EXPECT_EQ(yamada.Participants().Participants().GetSize(), 2);

  EXPECT_EQ(yamada.Leave(), LeaveResult::kOthersRemain);
  EXPECT_EQ(ReadBytes(Users()), Record("Suzuki", 2));
  EXPECT_EQ(ReadBytes(Chat()), ShiftedBytes(lines + kYamada + kLeft + "\r\n"));
  EXPECT_EQ(suzuki.Leave(), LeaveResult::kRoomEmpty);
  EXPECT_EQ(test::ListFolder(Folder()), std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::is_directory(Folder()));
}

// One user in the room under two handles is listed twice; leaving with either removes both.
// Records without a user number 1..999 are no participants: never listed, dropped at the
// compaction, and they keep nobody in the room.
TEST_F(ChatRoomTest, LeavingRemovesEveryRecordOfTheOwnNumberAndOnlyThose) {
  WriteBytes(Users(), Record("zero", 0) + Record("A", 3) + Record("big", 1000) + Record("B", 3) +
                          Record("C", 4) + Record("neg", -1) + "tail");
  ChatParticipantList list(Users());
  ASSERT_TRUE(list.Load());
  ASSERT_EQ(list.Participants().GetSize(), 3);
  EXPECT_EQ(list.Participants().GetAt(0).handle, "A");
  EXPECT_EQ(list.Participants().GetAt(1).handle, "B");
  EXPECT_EQ(list.Participants().GetAt(2).number, 4);

  ChatRoom a = Room("A", 3);
  EXPECT_EQ(a.Leave(), LeaveResult::kOthersRemain);
  EXPECT_EQ(ReadBytes(Users()), Record("C", 4));
  EXPECT_FALSE(test::Exists(Folder() + "SaveFile.Sav"));
  EXPECT_TRUE(test::Exists(Chat()));

  WriteBytes(Users(), Record("C", 4) + Record("zero", 0));
  EXPECT_EQ(Room("C", 4).Leave(), LeaveResult::kRoomEmpty);
  EXPECT_FALSE(test::Exists(Users()));
  EXPECT_FALSE(test::Exists(Chat()));
}

// A participant list planted at 1 GiB (sparse) is neither loaded nor compacted: it is
// refused before it is read, and the leave changes nothing.
TEST_F(ChatRoomTest, AGibibyteParticipantListIsRefusedUnread) {
  test::PlantSparseFile(Users(), 1LL << 30);
  ChatParticipantList list(Users());
  EXPECT_FALSE(list.Load());
  EXPECT_TRUE(list.Participants().IsEmpty());
  EXPECT_EQ(Room("A", 3).Leave(), LeaveResult::kNotRemoved);
  EXPECT_EQ(std::filesystem::file_size(Users()), 1ULL << 30);
}

// A leave that cannot hold USER.QOR, or finds another leaver's work copy, changes nothing;
// a missing USER.QOR means nobody is left.
TEST_F(ChatRoomTest, ALeaveThatCannotCompactKeepsTheListAndTheConversation) {
  const std::string users = Record("A", 3) + Record("C", 4);
  WriteBytes(Users(), users);
  WriteBytes(Folder() + "SaveFile.Sav", "other");
  EXPECT_EQ(Room("A", 3).Leave(), LeaveResult::kNotRemoved);
  EXPECT_EQ(ReadBytes(Users()), users);
  EXPECT_EQ(ReadBytes(Folder() + "SaveFile.Sav"), "other");
  std::remove((Folder() + "SaveFile.Sav").c_str());

  bool held = false;
  {
    auto holder = test::HoldFile(Users(), kModeRead | kShareDenyWrite, &held);
    ASSERT_TRUE(held);
    EXPECT_EQ(Room("A", 3).Leave(), LeaveResult::kNotRemoved);
  }
  EXPECT_EQ(ReadBytes(Users()), users);
  EXPECT_TRUE(test::Exists(Chat()));

  std::remove(Users().c_str());
  EXPECT_EQ(Room("A", 3).Leave(), LeaveResult::kRoomEmpty);
  EXPECT_FALSE(test::Exists(Chat()));
}

// A CHAT.QOR replaced by a shorter file, or by another file of any length, is read from its
// start; a missing one reads as no text.
TEST_F(ChatRoomTest, AReplacedConversationIsReadFromItsStart) {
  ChatTextFile reader(Chat());
  EXPECT_EQ(reader.ReadNew(), std::nullopt);
  WriteBytes(Chat(), ShiftedBytes("old line one\r\nold line two\r\n"));
  EXPECT_EQ(reader.ReadNew(), "old line one\r\nold line two\r\n");
  WriteBytes(Chat(), ShiftedBytes("new\r\n"));
  EXPECT_EQ(reader.ReadNew(), "new\r\n");
  // Another file in its place, longer than the position.
  WriteBytes(Folder() + "next", ShiftedBytes("another room\r\n"));
  std::filesystem::rename(Folder() + "next", Chat());
  EXPECT_EQ(reader.ReadNew(), "another room\r\n");
  EXPECT_EQ(reader.Position(), 14);
}

// The tail of a long conversation: the last lines asked for, or at most the read window from
// the first line start in it; the read position then stands at the end, so the next read
// brings only what follows.
TEST_F(ChatRoomTest, ALongConversationIsReadFromItsTail) {
  auto lines = [](int from, int to, size_t width) {
    std::string text;
    for (int n = from; n <= to; ++n) {
      std::string line = "line " + std::to_string(n) + " ";
      text += line + std::string(width - std::min(width, line.size()), 'x') + "\r\n";
    }
    return text;
  };
  struct Case {
    const char* what;
    int count;
    size_t width;
    size_t lastLines;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"fewer lines than asked", 3, 10, 100, lines(1, 3, 10)},
      {"the last lines", 150, 10, 100, lines(51, 150, 10)},
      {"one line", 150, 10, 1, lines(150, 150, 10)},
      {"longest lines", 150, ChatTextFile::kMaxLineBytes - 2, 100,
       lines(51, 150, ChatTextFile::kMaxLineBytes - 2)},
      {"the read window", 3000, 998, 0, lines(1953, 3000, 998)},  // 1,048 lines of 1,000 bytes
  };
  for (const Case& c : cases) {
    WriteBytes(Chat(), ShiftedBytes(lines(1, c.count, c.width)));
    ChatTextFile reader(Chat());
    const std::string read = reader.ReadNew(c.lastLines).value_or("");
    EXPECT_TRUE(read == c.expected) << c.what << ": " << read.size() << " bytes from "
                                    << read.substr(0, 10);
    EXPECT_EQ(reader.Position(), static_cast<int64_t>(std::filesystem::file_size(Chat()))) << c.what;
    ASSERT_TRUE(reader.Append("next\r\n"));
    EXPECT_EQ(reader.ReadNew(c.lastLines), "next\r\n") << c.what;
  }
  // The entry's own line comes with the tail, read in the hold that appends it.
  WriteBytes(Chat(), ShiftedBytes(lines(1, 150, 10)));
  ChatTextFile entering(Chat());
  bool appended = false;
  EXPECT_EQ(entering.AppendAndReadNew("own\r\n", 100, &appended), lines(52, 150, 10) + "own\r\n");
  EXPECT_TRUE(appended);
  EXPECT_EQ(ReadBytes(Chat()), ShiftedBytes(lines(1, 150, 10) + "own\r\n"));
  EXPECT_EQ(entering.Position(), static_cast<int64_t>(std::filesystem::file_size(Chat())));
  EXPECT_EQ(entering.ReadNew(), std::nullopt);
  // One byte more than the window after the read position: the byte before the window is
  // the start of the unread text, so its first line is whole and stays.
  const std::string text = std::string(575, 'f') + "\r\n" + lines(1, 1048, 998);
  ASSERT_EQ(text.size(), ChatTextFile::kReadWindow + 1);
  WriteBytes(Chat(), ShiftedBytes(text));
  ChatTextFile reader(Chat());
  EXPECT_TRUE(reader.ReadNew() == text);
}

// Appends create CHAT.QOR and USER.QOR only when they are missing: a name that cannot be
// opened for another reason is left as it is, and the line is lost.
TEST_F(ChatRoomTest, AnOpenThatFailsForAnotherReasonLosesNothingThatIsThere) {
  std::filesystem::create_directory(Chat());
  WriteBytes(Folder() + "target", "kept");
  std::filesystem::create_symlink(Folder() + "target", Users());
  ChatRoom room = Room("A", 3);
  EXPECT_FALSE(room.Enter());
  bool announced = true;
  EXPECT_EQ(room.AnnounceEntry(100, &announced), std::nullopt);
  EXPECT_FALSE(announced);
  EXPECT_TRUE(std::filesystem::is_directory(Chat()));
  EXPECT_TRUE(std::filesystem::is_symlink(Users()));
  EXPECT_EQ(ReadBytes(Folder() + "target"), "kept");
}

// cha made a link to a colleague's folder: entering, talking, reading and leaving all fail
// (the window tells), and not a byte, mode or name changes in that folder.
TEST_F(ChatRoomTest, AChatFolderThatIsALinkIsRefusedAndTheFolderItLeadsToStaysAsItWas) {
  test::TempFolder outside;
  test::WritePrivateFolder(outside.Path(), {{"CHAT.QOR", ShiftedBytes("private talk\r\n")},
                                            {"USER.QOR", Record("B", 4)},
                                            {"notes.txt", "my notes"}});
  const auto before = test::FolderSnapshot(outside.Path());
  std::filesystem::remove_all(Folder());
  std::filesystem::create_symlink(outside.Path(), net_.Path() + "/cha");
  ChatRoom room = Room("A", 3);
  EXPECT_FALSE(room.Enter());
  bool announced = true;
  EXPECT_EQ(room.AnnounceEntry(100, &announced), std::nullopt);
  EXPECT_FALSE(announced);
  EXPECT_FALSE(room.Send("hello"));
  EXPECT_FALSE(room.ReadNew().has_value());
  EXPECT_EQ(room.Leave(), LeaveResult::kNotRemoved);
  EXPECT_EQ(test::FolderSnapshot(outside.Path()), before);
  EXPECT_TRUE(std::filesystem::is_symlink(net_.Path() + "/cha"));
}

// USER.QOR rewritten twice within one second with the same size is still seen as changed.
TEST_F(ChatRoomTest, AParticipantListRewrittenWithinOneSecondIsSeen) {
  WriteBytes(Users(), Record("A", 3));
  ChatParticipantList list(Users());
  const auto setTime = [&](long nanoseconds) {
    timespec times[2] = {{1700000000, nanoseconds}, {1700000000, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, Users().c_str(), times, 0), 0);
  };
  setTime(100);
  ASSERT_TRUE(list.Load());
  EXPECT_FALSE(list.Changed());
  WriteBytes(Users(), Record("B", 4));
  setTime(200);
  EXPECT_TRUE(list.Changed());
  ASSERT_TRUE(list.Load());
  EXPECT_EQ(list.Participants().GetAt(0).handle, "B");
  std::remove(Users().c_str());
  EXPECT_TRUE(list.Changed());
}

// A list held by another beyond the open's retries is read again at the next check.
TEST_F(ChatRoomTest, AParticipantListThatCouldNotBeReadIsReadAtTheNextCheck) {
  WriteBytes(Users(), Record("A", 3));
  ChatParticipantList list(Users());
  {
    bool held = false;
    auto holder = test::HoldFile(Users(), kModeReadWrite | kShareExclusive, &held);
    ASSERT_TRUE(held);
    EXPECT_FALSE(list.Load());
  }
  EXPECT_TRUE(list.Changed());
  ASSERT_TRUE(list.Load());
  EXPECT_EQ(list.Participants().GetSize(), 1);
  EXPECT_FALSE(list.Changed());
}

// The poll reads on every period-th tick from the counter's start at 1; period 0 never.
TEST_F(ChatRoomTest, ThePollFallsDueEveryPeriodthTick) {
  const struct {
    int period;
    std::string due;  // ticks 1..7
  } cases[] = {{1, "0111111"}, {3, "0010010"}, {2, "0101010"}, {0, "0000000"}};
  for (const auto& c : cases) {
    ChatRoom room = Room("A", 3);
    std::string due;
    for (int tick = 0; tick < 7; ++tick) due += room.PollDue(c.period) ? '1' : '0';
    EXPECT_EQ(due, c.due) << c.period;
  }
}

// The log holds exactly the text read after logging was switched on, decoded, CR LF, after
// what the file held; switched off, nothing more.
TEST_F(ChatRoomTest, TheLogHoldsTheTextReadWhileLogging) {
  ChatRoom room = Room("山田", 1);
  room.AnnounceEntry();
  const std::string log = net_.Path() + "/chatlog.txt";
  WriteBytes(log, "before\r\n");
  room.SetLogPath(log);
  room.Send("one");
  room.Send("two");
  room.ReadNew();
  room.SetLogPath("");
  room.Send("three");
  room.ReadNew();
  EXPECT_EQ(ReadBytes(log), "before\r\n" + kYamada + ">one\r\n" + kYamada + ">two\r\n");
}

// Three participants on three PCs enter and talk at once: every line arrives whole, none is
// lost, each one's lines stand in the order it said them after its entry line, and every
// record is listed.
TEST_F(ChatRoomTest, LinesWrittenAtOnceByThreeProcessesComeWholeAndInOrder) {
  constexpr int kLines = 1000;
  std::vector<std::unique_ptr<test::ChildProcess>> talkers;
  for (int n = 1; n <= 3; ++n) {
    talkers.push_back(std::make_unique<test::ChildProcess>(std::vector<std::string>{
        QOR_TEST_BIN_DIR "/qor_chat_talker", net_.Path(), "p" + std::to_string(n),
        std::to_string(n), std::to_string(kLines)}));
    ASSERT_TRUE(talkers.back()->Started());
  }
  for (auto& talker : talkers) {
    EXPECT_EQ(talker->ReadLine(), "sent " + std::to_string(kLines));
    EXPECT_EQ(talker->Wait(), 0);
  }
  std::string unshifted = ReadBytes(Chat());
  for (char& c : unshifted) c = static_cast<char>(c - 1);
  std::map<std::string, int> next;
  size_t lines = 0;
  for (size_t at = 0; at < unshifted.size();) {
    const size_t end = unshifted.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = unshifted.substr(at, end - at);
    at = end + 2;
    ++lines;
    if (line.size() > kEntered.size() && line.ends_with(kEntered)) {
      const std::string handle = line.substr(0, line.size() - kEntered.size());
      EXPECT_EQ(next.count(handle), 0u) << line;
      next[handle] = 0;
      continue;
    }
    const size_t mark = line.find(">line ");
    ASSERT_NE(mark, std::string::npos) << line;
    const std::string handle = line.substr(0, mark);
    ASSERT_EQ(next.count(handle), 1u) << "before its entry: " << line;
    EXPECT_EQ(line.substr(mark + 6), std::to_string(next[handle]++)) << line;
  }
  EXPECT_EQ(lines, 3u * kLines + 3);
  EXPECT_EQ(next, (std::map<std::string, int>{{"p1", kLines}, {"p2", kLines}, {"p3", kLines}}));
  EXPECT_EQ(ReadBytes(Users()).size(), 3 * ChatParticipant::kSize);
}

}  // namespace
}  // namespace qor
