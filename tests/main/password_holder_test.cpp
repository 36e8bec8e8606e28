/*
 * Checks how a user's password file is written, read and matched, first on PasswordHolder itself
 * and then through VerifyPassword and PasswordChange. The tests put known bytes or a written
 * password into a temporary folder, load them into a holder and ask which typed passwords match. A
 * holder keeps what it last took from a file or wrote, so the order of calls within a test
 * matters. Two file forms are covered: the fixed-size earlier one, built here by EarlierForm, and
 * the digest text that a write produces now.
 */
#include "framework/password_holder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "main/main_app.h"
#include "main/password_change.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/user_records.h"
#include "main/support/scoped_pc.h"
#include "support/message_capture.h"

namespace {

using namespace qor::test;

using qor::PasswordHolder;

// The earlier form: key, then each password byte (signed) plus the key, 16-bit LE.
std::string EarlierForm(int key, const std::string& password) {
  // One 16-bit key and eight 16-bit values make 18 bytes, whatever the password's length.
  std::string bytes(18, '\0');
  auto put = [&](size_t at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
  };
  put(0, key);
  for (size_t i = 0; i < 8; ++i) {
    // The sign matters for bytes from 0x80 up: 0xB1 counts as -79, not 177. Positions past the end
    // give 0, and characters after the eighth are dropped.
    const int b = i < password.size() ? static_cast<signed char>(password[i]) : 0;
    put(2 + 2 * i, b + key);
  }
  return bytes;
}

TEST(PasswordHolderTest, WrittenPasswordMatchesOnlyItselfAndEachWriteIsNew) {
  TempFolder folder;
  const std::string path = folder / "001/qor.qor";
  PasswordHolder writer;
  ASSERT_TRUE(writer.WritePasswordFile(path, "ｱｲ12"));
  const std::string first = ReadBytes(path);
  // The earlier form has one fixed size, so a digest of that same length could not be told from it
  // by size.
  EXPECT_NE(first.size(), PasswordHolder::kEarlierFormSize);
  EXPECT_EQ(first.rfind("$y$", 0), 0u);
  EXPECT_TRUE(writer.MatchesPassword("ｱｲ12"));

  PasswordHolder reader;
  ASSERT_TRUE(reader.ReadPasswordFile(path));
  EXPECT_EQ(reader.content(), PasswordHolder::Content::kDigest);
  // Near misses: nothing, one character short, one too many, a trailing blank, and a changed last
  // digit. A match that trimmed or cut its input would accept one of them.
  for (const char* other : {"", "ｱｲ1", "ｱｲ123", "ｱｲ12 ", "ｱｲ13"}) {
    EXPECT_FALSE(reader.MatchesPassword(other)) << other;
  }
  EXPECT_TRUE(reader.MatchesPassword("ｱｲ12"));

  // The same password written again must give other bytes, so equal passwords cannot be found by
  // comparing files, yet the new file still verifies.
  ASSERT_TRUE(writer.WritePasswordFile(path, "ｱｲ12"));
  EXPECT_NE(ReadBytes(path), first);
  EXPECT_TRUE(qor::VerifyPassword(folder / "001", "ｱｲ12"));
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "001"),
                          std::filesystem::directory_iterator()), 1);
}

TEST(PasswordHolderTest, EarlierFormReadsBackItsCharacters) {
  TempFolder folder;
  const std::string path = folder / "qor.qor";
  // "aｱ" is 61 B1 in CP932: B1 is stored as a negative value plus the key.
  const std::string earlier = EarlierForm(31, "a\xB1z");
  EXPECT_EQ(static_cast<unsigned char>(earlier[4]), 0xD0);  // 0xB1 - 256 + 31 = -48
  EXPECT_EQ(static_cast<unsigned char>(earlier[5]), 0xFF);
  // Offset 8 is the value at index 3 (2 + 2 * 3), the first one after the three characters.
  EXPECT_EQ(static_cast<unsigned char>(earlier[8]), 31);    // padding holds the key alone
  WriteBytes(path, earlier);

  PasswordHolder holder;
  ASSERT_TRUE(holder.ReadPasswordFile(path));
  EXPECT_EQ(holder.content(), PasswordHolder::Content::kEarlier);
  EXPECT_TRUE(holder.MatchesPassword("aｱz"));
  EXPECT_FALSE(holder.MatchesPassword("aｱ"));
  EXPECT_FALSE(holder.MatchesPassword(""));

  // Eight characters fill every value; the text ends at the first zero otherwise.
  WriteBytes(path, EarlierForm(1, "12345678"));
  // The same holder is read again, so the new content has to replace "aｱz". With eight characters
  // there is no zero value left to end the text.
  ASSERT_TRUE(holder.ReadPasswordFile(path));
  EXPECT_TRUE(holder.MatchesPassword("12345678"));
}

TEST(PasswordHolderTest, MissingFileIsTheEmptyPasswordAndBrokenFilesMatchNothing) {
  TempFolder folder;
  PasswordHolder missing;
  // A missing file returns false and still leaves a holder that matches the empty password: a user
  // who never set one can get in.
  EXPECT_FALSE(missing.ReadPasswordFile(folder / "qor.qor"));
  EXPECT_TRUE(missing.MatchesPassword(""));
  EXPECT_FALSE(missing.MatchesPassword("x"));
  EXPECT_TRUE(qor::VerifyPassword(folder / "no-such-user", ""));

  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"17 bytes", std::string(17, '\0')},
      {"19 bytes", EarlierForm(3, "x") + "!"},
      {"not a digest", "$1$abcdefgh$0123456789012345678901"},
      {"digest with a line end", "$y$j9T$abc$def\n"},
      {"unknown digest", "$y$0$$"},
  };
  for (const Case& c : cases) {
    WriteBytes(folder / "qor.qor", c.bytes);
    PasswordHolder holder;
    // True only says that there was a file, not that its content is usable. A caller has to go on
    // to MatchesPassword, which refuses all of these, even the 17 zero bytes that would decode to
    // an empty text if the size were ignored.
    EXPECT_TRUE(holder.ReadPasswordFile(folder / "qor.qor")) << c.what;
    EXPECT_FALSE(holder.MatchesPassword("")) << c.what;
    EXPECT_FALSE(holder.MatchesPassword("x")) << c.what;
  }

  // A path that cannot be read as a file matches nothing either.
  std::filesystem::create_directories(folder / "dir/qor.qor");
  PasswordHolder unreadable;
  // The result is left open. What counts is that a folder in the file's place is not taken for a
  // missing file, which would match the empty password.
  unreadable.ReadPasswordFile(folder / "dir/qor.qor");
  EXPECT_FALSE(unreadable.MatchesPassword(""));
}

TEST(PasswordHolderTest, FailedWriteLeavesFileAndHolderAsTheyWere) {
  TempFolder folder;
  const std::string path = folder / "qor.qor";
  WriteBytes(path, EarlierForm(5, "old"));
  PasswordHolder holder;
  ASSERT_TRUE(holder.ReadPasswordFile(path));
  // No CP932 form: nothing is written.
  EXPECT_FALSE(holder.WritePasswordFile(path, "\xF0\x9F\x98\x80"));
  // Two folder levels are missing here, and the write must not create them. The first test's write
  // below the single missing folder 001 succeeds.
  EXPECT_FALSE(holder.WritePasswordFile(folder / "a/b/qor.qor", "new"));
  EXPECT_EQ(ReadBytes(path), EarlierForm(5, "old"));
  EXPECT_TRUE(holder.MatchesPassword("old"));
  EXPECT_FALSE(std::filesystem::exists(folder / "a"));

  // An empty password can be written too, and it replaces "old". VerifyPassword reads the file
  // afresh, so this checks the disk and not the holder.
  ASSERT_TRUE(holder.WritePasswordFile(path, ""));
  EXPECT_TRUE(qor::VerifyPassword(folder.Path(), ""));
  EXPECT_FALSE(qor::VerifyPassword(folder.Path(), "old"));
}

// Without a valid user folder (a number outside 0..999) nothing is read from or written to
// the current folder, and no password matches.
TEST(PasswordHolderTest, NoUserFolderMatchesNothingAndWritesNothing) {
  TempFolder folder;
  const std::filesystem::path before = std::filesystem::current_path();
  // The current folder now holds a qor.qor with the password "pw", which an empty folder path
  // joined carelessly to the file name would find.
  std::filesystem::current_path(folder.Path());
  const std::string stray = EarlierForm(2, "pw");
  WriteBytes(folder / "qor.qor", stray);

  EXPECT_EQ(qor::PasswordFilePath(""), "");
  EXPECT_EQ(qor::PasswordFilePath(folder / "001"), folder / "001/qor.qor");
  for (const char* typed : {"", "pw"}) EXPECT_FALSE(qor::VerifyPassword("", typed)) << typed;
  PasswordHolder holder;
  EXPECT_FALSE(holder.ReadPasswordFile(""));
  EXPECT_FALSE(holder.MatchesPassword(""));
  EXPECT_FALSE(holder.WritePasswordFile("", "new"));

  qor::CMainApp app;
  app.netDir = folder / "net";
  // 1500 is outside 0..999, so the app has no user folder for PasswordChange to work in.
  app.SetUserNumber(1500);
  MessageCapture boxes;
  qor::PasswordChange change(app);
  // The two old passwords cover both wrong turns: "" would pass if the file counted as missing,
  // "pw" if the stray one were read.
  EXPECT_FALSE(change.Submit("", "new", "new"));
  EXPECT_FALSE(change.Submit("pw", "new", "new"));
  EXPECT_EQ(ReadBytes(folder / "qor.qor"), stray);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(files, 1);
  // Later tests in this process must not run from the temporary folder. No ASSERT stands between
  // the change and this line, so a failed check cannot skip it.
  std::filesystem::current_path(before);
}

}  // namespace
