#include "messaging/message/common/message_file.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "messaging/cp932_texts.h"
#include "messaging/support/mail_test_support.h"
#include "platform/cp932_codec.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

using test::ReadBytes;
using test::Shifted;
using test::TempFolder;
using test::WriteBytes;

using test::cp932::kRyokai;
using test::cp932::kUketsuke;

TEST(MessageFileTest, StoredTextIsTheShiftedHeaderAndMessageWithCrLfLines) {
  const std::string header = test::cp932::MessageHeader("09:05", kUketsuke);
  struct Case {
    const char* message;
    std::string plain;
  } cases[] = {
      {"了解", header + kRyokai + "\r\n"},
      // A line break typed in the edit is stored as CR LF; one already CR LF stays so.
      {"了解\n了解", header + kRyokai + "\r\n" + kRyokai + "\r\n"},
      {"了解\r\n了解", header + kRyokai + "\r\n" + kRyokai + "\r\n"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> bytes =
        MessageFile::Encode(MessageFile::FormatText(9, 5, "受付", c.message));
    ASSERT_TRUE(bytes) << c.message;
    EXPECT_EQ(*bytes, Shifted(c.plain)) << c.message;
    EXPECT_EQ(MessageFile::PlainBytes(*bytes), c.plain);
  }
  EXPECT_FALSE(MessageFile::Encode("\xf0\x9f\x98\x80"));  // no CP932 form
}

TEST(MessageFileTest, SenderNameIsTakenWholeFromTheHeaderLine) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"09時05分 受付様からメッセージです\r\n了解\r\n", "受付"},
      // The first blank is the one after the time: a name with a blank stays whole.
      {"09時05分 山田 太郎様からメッセージです\r\n", "山田 太郎"},
      // The fixed suffix ends the header, so "様" inside the name does not cut it.
      {"12時00分 様子見様からメッセージです\r\n様\r\n", "様子見"},
      {"09時05分 受付様からメッセージです", "受付"},
      // A header of another form: the name ends before its first "様".
      {"09時05分 受付様より\r\n", "受付"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageFile::SenderName(c.text), c.name) << c.text;
}

TEST(MessageFileTest, CreateWritesOnlyWhenNoMessageWaits) {
  TempFolder folder;
  const std::string path = MessageFile::PathIn(folder.Path());
  EXPECT_EQ(MessageFile::Create(path, "first"), MessageFile::CreateResult::kCreated);
  EXPECT_EQ(ReadBytes(path), "first");
  int error = 0;
  EXPECT_EQ(MessageFile::Create(path, "second", &error), MessageFile::CreateResult::kWaiting);
  EXPECT_EQ(ReadBytes(path), "first") << "a waiting message is never replaced";
  EXPECT_EQ(test::ListFolder(folder.Path()), std::vector<std::string>{"message.qor"});

  EXPECT_EQ(MessageFile::Create(folder / "none/message.qor", "x", &error),
            MessageFile::CreateResult::kFailed);
  EXPECT_EQ(error, 3) << "no folder is created for a message";
  EXPECT_FALSE(test::Exists(folder / "none"));
}

TEST(MessageFileTest, CreateFillsItsNewFileEvenWhenAnotherProgramOpensItFirst) {
  // The main program tests the message file with an exclusive open; one that comes
  // between the sender's creation and its lock must not leave an empty message behind.
  // Each round uses a file of its own, so that the test need not delete between rounds.
  constexpr int kRounds = 400;
  TempFolder folder;
  auto path = [&](int round) { return folder / ("message" + std::to_string(round) + ".qor"); };
  std::atomic<int> round = 0;
  // Opens each round's file the moment it appears and holds it for a moment.
  std::thread mainProgram([&] {
    for (int seen = 0; seen < kRounds; seen = round) {
      SharedFile file;
      while (seen == round && !file.Open(path(seen), kModeRead | kShareExclusive)) {
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      file.Close();
      while (seen == round) std::this_thread::yield();
    }
  });
  int created = 0;
  for (; round < kRounds; ++round) {
    const std::string bytes = "message " + std::to_string(round);
    created += MessageFile::Create(path(round), bytes) == MessageFile::CreateResult::kCreated;
    EXPECT_EQ(ReadBytes(path(round)), bytes);
  }
  mainProgram.join();
  EXPECT_EQ(created, kRounds);
}

TEST(MessageFileTest, TakeReadsTheWholeFileAndLeavesNothingBehind) {
  TempFolder folder;
  const std::string path = MessageFile::PathIn(folder.Path());
  MessageFile::Taken none = MessageFile::Take(path);
  EXPECT_FALSE(none.found);

  WriteBytes(path, Shifted("abc"));
  MessageFile::Taken taken = MessageFile::Take(path);
  EXPECT_TRUE(taken.found);
  EXPECT_TRUE(taken.deleted);
  EXPECT_EQ(taken.bytes, Shifted("abc"));
  EXPECT_TRUE(test::ListFolder(folder.Path()).empty());

  WriteBytes(path, "");
  taken = MessageFile::Take(path);
  EXPECT_TRUE(taken.found);
  EXPECT_EQ(taken.bytes, "");
  EXPECT_TRUE(test::ListFolder(folder.Path()).empty()) << "an empty message file is removed";
}

TEST(MessageFileTest, TakeWaitsForASenderThatStillHoldsTheFile) {
  TempFolder folder;
  const std::string path = MessageFile::PathIn(folder.Path());
  WriteBytes(path, Shifted("whole"));
  bool held = false;
  auto holder = test::HoldFile(path, 0x11, &held);  // write, exclusive
  ASSERT_TRUE(held);
  // The holder lets go while the reader retries.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder->CloseStdin();
  });
  MessageFile::Taken taken = MessageFile::Take(path);
  release.join();
  EXPECT_EQ(holder->Wait(), 0);
  EXPECT_TRUE(taken.found);
  EXPECT_EQ(taken.bytes, Shifted("whole"));
  EXPECT_FALSE(test::Exists(path));
}

}  // namespace
}  // namespace qor
