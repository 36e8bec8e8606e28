/*
 * Checks reading and writing of keys in INI-style settings files against real files in a temporary
 * folder. The fixture points QOR_WINDIR at that folder, so the bare name "qor.ini" passed to the
 * profile functions and the path in file_ mean the same file. Tests put raw bytes there, go
 * through the profile functions, then compare either the returned value or the exact bytes left.
 * Text crosses the interface as UTF-8 and lies in the file as Shift-JIS, which is why expected
 * bytes are written as escapes. The later tests cover waiting for a holder, two processes writing
 * at once, and reads that must notice changes made behind the cache.
 */
#include "platform/profile_string.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings_file_cache.h"
#include "platform/shared_file.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the children
// get the environment of the test, QOR_WINDIR included.
extern char** environ;

namespace {

namespace fs = std::filesystem;

class ProfileStringTest : public ::testing::Test {
 protected:
  // Process id and test name together keep test processes running side by side out of each other's
  // folder. The folder is emptied first because a run that was cut short may have left files under
  // a reused id, and some tests count the entries.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("qor-profile-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("QOR_WINDIR", dir_.c_str(), 1);
    file_ = (dir_ / "qor.ini").string();
  }
  void TearDown() override {
    unsetenv("QOR_WINDIR");
    fs::remove_all(dir_);
  }

  // Truncates and rewrites the file in place, so an existing file keeps its inode. The temporary
  // stream closes at the end of the statement; the bytes are therefore on file before a following
  // Age sets the time.
  void Put(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string Get() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  std::string file_;
};

// One awkward form per line: blanks around names and values, a quoted pair, a lone quote, a line
// without '=', a commented key, a repeated key in other case and a repeated section.
const char kTable[] =
    "; machine settings\r\n"
    "[Environment]\r\n"
    "  NetDir = \"/srv/qor net\" \r\n"
    "Title=\t Hello World  \r\n"
    "Empty=\r\n"
    "Quoted=\"\"\r\n"
    "Half=\"abc\r\n"
    "noequals\r\n"
    ";Hidden=1\r\n"
    "[Timer]\r\n"
    "MailCheckSec=020\r\n"
    "A=55zz\r\n"
    "B=abc\r\n"
    "C=-16\r\n"
    "D=+7\r\n"
    "E=\"12\"\r\n"
    "mailchecksec=99\r\n"
    "[environment]\r\n"
    "NetDir=second\r\n"
    "Extra=only here\n";

TEST_F(ProfileStringTest, ReadsStringsIgnoringCaseBlanksAndQuotes) {
  Put(kTable);
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"environment", "netdir", "/srv/qor net"},
      {"ENVIRONMENT", "Title", "Hello World"},
      {"Environment", "Empty", ""},
      {"Environment", "Quoted", ""},
      {"Environment", "Half", "\"abc"},
      {"Environment", "noequals", "(default)"},
      {"Environment", "Hidden", "(default)"},
      {"Environment", "Extra", "only here"},  // a repeated section is searched too
      {"Timer", "MAILCHECKSEC", "020"},       // the first of two keys wins
      {"Missing", "NetDir", "(default)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(qor::ReadProfileString(c.section, c.key, "(default)", "qor.ini"), c.expected);
  }
}

// Digits are read as decimal up to the first other character: "020" gives 20, not octal 16, and
// "55zz" gives 55. Text without leading digits gives 0, not the default; 42 comes back only for a
// missing key or an empty value.
TEST_F(ProfileStringTest, ReadsIntegersFromTheirLeadingDigits) {
  Put(kTable);
  const struct {
    const char* key;
    int expected;
  } cases[] = {
      {"MailCheckSec", 20}, {"A", 55}, {"B", 0},      {"C", -16},
      {"D", 7},             {"E", 12}, {"Missing", 42},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::ReadProfileInt("timer", c.key, 42, "qor.ini"), c.expected) << c.key;
  }
  // An empty value gives the default, as with the original profile functions.
  EXPECT_EQ(qor::ReadProfileInt("Environment", "Empty", 42, "qor.ini"), 42);
}

// The buffer counts Shift-JIS bytes plus one for the terminator, although the result is UTF-8.
// With 4, three bytes are left: one two-byte character fits and the odd byte stays unused. With 7,
// all six bytes of the value fit. The default is cut by the same rule.
TEST_F(ProfileStringTest, CutsValuesAndDefaultsToTheBufferWithoutSplittingCharacters) {
  Put("[S]\r\nK=\x97\x5C\x92\xE8\x95\x5C\r\n");  // 予定表
  const struct {
    size_t buffer;
    const char* value;
    const char* fallback;
  } cases[] = {
      {1, "", ""},           {2, "", ""},           {3, "予", "在"},
      {4, "予", "在"},       {5, "予定", "在席"},   {7, "予定表", "在席中"},
      {1024, "予定表", "在席中"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buffer);
    EXPECT_EQ(qor::ReadProfileString("S", "K", "", "qor.ini", c.buffer), c.value);
    EXPECT_EQ(qor::ReadProfileString("S", "Missing", "在席中", "qor.ini", c.buffer), c.fallback);
  }
}

TEST_F(ProfileStringTest, WritesKeepEveryOtherLineByteForByte) {
  Put("; settings\r\n"
      "[Environment]\r\n"
      "NetDir = /old \r\n"
      "Version=1.00\r\n"
      "\r\n"
      "; timers below\r\n"
      "[Timer]\r\n"
      "MailCheckSec=20\n"
      "[Empty]\r\n"
      "\r\n"
      "[Last]\r\n"
      "x=1");
  // Only the value is replaced: the key keeps the file's spelling and the blanks around '=', while
  // the blank that followed the old value goes.
  EXPECT_TRUE(qor::WriteProfileString("environment", "NETDIR", "/srv/qor", "qor.ini"));
  // A new key goes right after Version=1.00, ahead of the blank line and the comment that stand
  // before [Timer].
  EXPECT_TRUE(qor::WriteProfileString("Environment", "AutoLogin", "1", "qor.ini"));
  EXPECT_TRUE(qor::WriteProfileInt("Empty", "k", -3, "qor.ini"));
  // The last line has no line end, so one must be added before the new key; otherwise the file
  // would read "x=1y=2".
  EXPECT_TRUE(qor::WriteProfileString("Last", "y", "2", "qor.ini"));
  EXPECT_TRUE(qor::WriteProfileString("New", "Status", "在席", "qor.ini"));
  EXPECT_EQ(Get(),
            "; settings\r\n"
            "[Environment]\r\n"
            "NetDir = /srv/qor\r\n"
            "Version=1.00\r\n"
            "AutoLogin=1\r\n"
            "\r\n"
            "; timers below\r\n"
            "[Timer]\r\n"
            "MailCheckSec=20\n"
            "[Empty]\r\n"
            "k=-3\r\n"
            "\r\n"
            "[Last]\r\n"
            "x=1\r\n"
            "y=2\r\n"
            "[New]\r\n"
            "Status=\x8D\xDD\x90\xC8\r\n");
  EXPECT_EQ(qor::ReadProfileString("new", "status", "", "qor.ini"), "在席");
  EXPECT_EQ(qor::ReadProfileInt("Empty", "K", 0, "qor.ini"), -3);
}

TEST_F(ProfileStringTest, TrailBytesThatLookLikeAsciiDoNotConfuseNamesOrCase) {
  // "ゾ" ends in 0x5D (']'); "ア" (83 41) and "ヂ" (83 61) differ only in a letter's case bit.
  EXPECT_TRUE(qor::WriteProfileString("ソゾ", "ア", "1", "qor.ini"));
  // Must add a second key. Folding case byte by byte would turn 0x61 into 0x41 and overwrite the
  // first one.
  EXPECT_TRUE(qor::WriteProfileString("ソゾ", "ヂ", "2", "qor.ini"));
  EXPECT_EQ(Get(), "[\x83\x5C\x83\x5D]\r\n\x83\x41=1\r\n\x83\x61=2\r\n");
  EXPECT_EQ(qor::ReadProfileString("ソゾ", "ア", "", "qor.ini"), "1");
  EXPECT_EQ(qor::ReadProfileString("ソゾ", "ヂ", "", "qor.ini"), "2");
  // The start of a section's name is not enough for a match, so the default comes back.
  EXPECT_EQ(qor::ReadProfileString("ソ", "ア", "-", "qor.ini"), "-");
}

TEST_F(ProfileStringTest, BareNamesLieInTheMachineSettingsFolder) {
  EXPECT_EQ(qor::ProfilePath("qor.ini"), file_);
  EXPECT_EQ(qor::ProfilePath("/net/001/qor.ini"), "/net/001/qor.ini");
  // An empty name stays empty instead of turning into the path of the folder itself.
  EXPECT_EQ(qor::ProfilePath(""), "");
  ASSERT_TRUE(qor::WriteProfileString("Environment", "NetDir", "/net", "qor.ini"));
  EXPECT_EQ(Get(), "[Environment]\r\nNetDir=/net\r\n");
  fs::create_directories(dir_ / "001");
  std::string user = (dir_ / "001" / "qor.ini").string();
  ASSERT_TRUE(qor::WriteProfileInt("Timer", "MailCheckSec", 30, user));
  EXPECT_EQ(qor::ReadProfileInt("Timer", "MailCheckSec", 0, user), 30);
  EXPECT_EQ(qor::ReadProfileInt("Timer", "MailCheckSec", 0, "qor.ini"), 0);
  // A new PC has no settings folder yet; the first write makes it.
  const fs::path fresh = dir_ / "home" / ".config" / "moruka";
  // Changed in the middle of the test: the variable has to be looked up again for later calls, not
  // remembered from the first one.
  setenv("QOR_WINDIR", fresh.c_str(), 1);
  ASSERT_TRUE(qor::WriteProfileString("Environment", "NetDir", "/net", "qor.ini"));
  EXPECT_EQ(qor::ReadProfileString("Environment", "NetDir", "", "qor.ini"), "/net");
}

// Covers an empty file name, a character Shift-JIS lacks, a value whose line break would smuggle
// in a second key, and a full path into a missing folder. Unlike the settings folder for bare
// names, that folder is not created. The final count of one entry shows that no temporary file
// stays behind.
TEST_F(ProfileStringTest, RefusedWritesLeaveEverythingAsItWas) {
  Put("[S]\r\nK=old\r\n");
  EXPECT_EQ(qor::ReadProfileString("S", "K", "dflt", ""), "dflt");
  EXPECT_FALSE(qor::WriteProfileString("S", "K", "new", ""));
  EXPECT_FALSE(qor::WriteProfileString("S", "K", "😀", "qor.ini"));
  EXPECT_FALSE(qor::WriteProfileString("S", "K", "a\r\nEvil=1", "qor.ini"));
  EXPECT_EQ(Get(), "[S]\r\nK=old\r\n");
  std::string missing = (dir_ / "nofolder" / "qor.ini").string();
  EXPECT_FALSE(qor::WriteProfileString("S", "K", "new", missing));
  EXPECT_FALSE(fs::exists(dir_ / "nofolder"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProfileStringTest, ReplacingKeepsTheFileMode) {
  Put("[S]\r\nK=old\r\n");
  // Mode 0640 differs from both 0600 and the 0644 that a umask of 022 gives, so a freshly created
  // file would not match by chance.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(qor::WriteProfileString("S", "K", "new", "qor.ini"));
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileStringTest, WriteWaitsForTheHolderOfTheFile) {
  Put("[S]\r\nK=old\r\n");
  qor::SharedFile holder;
  ASSERT_TRUE(holder.Open(file_, qor::kModeReadWrite | qor::kShareExclusive));
  // Atomic because it is read while the writer runs; the plain bool beside it is read only after
  // the join.
  std::atomic<bool> done{false};
  bool written = false;
  std::thread writer([&] {
    written = qor::WriteProfileString("S", "K", "new", "qor.ini");
    done = true;
  });
  // Gives a writer that fails to wait enough time to finish and be noticed.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // EXPECT, not ASSERT: returning here would destroy a joinable thread, and that terminates the
  // program.
  EXPECT_FALSE(done);
  EXPECT_EQ(Get(), "[S]\r\nK=old\r\n");
  // Must come before the join, which would otherwise wait for a writer that is itself waiting for
  // this hold.
  holder.Close();
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(Get(), "[S]\r\nK=new\r\n");
}

// Both children change the same file 200 times. If reading, changing and writing back were not one
// step under a hold, one child would write back an older copy and drop keys of the other.
TEST_F(ProfileStringTest, TwoProgramsWritingOneFileLoseNoKey) {
  const std::string helper = std::string(QOR_TEST_BIN_DIR) + "/qor_profile_writer";
  constexpr int kCount = 200;
  std::vector<pid_t> children;
  for (const char* prefix : {"a", "b"}) {
    std::string count = std::to_string(kCount);
    char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(file_.c_str()),
                    const_cast<char*>(prefix), count.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ), 0);
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (const char* prefix : {"a", "b"}) {
    for (int i = 0; i < kCount; ++i) {
      // The default -1 equals no expected value, so a lost key cannot pass. ASSERT stops at the
      // first one instead of reporting up to 400.
      ASSERT_EQ(qor::ReadProfileInt("Keys", prefix + std::to_string(i), -1, file_), i)
          << prefix << i;
    }
  }
  // One section, no temporary file left behind.
  EXPECT_EQ(Get().find("[Keys]"), 0u);
  EXPECT_EQ(Get().find("[Keys]", 1), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace

namespace {

// Sets the file's modification time to secondsAgo, keeping the file.
void Age(const std::string& path, std::time_t secondsAgo) {
  // The access time is left alone and the nanoseconds are zero, so a time lies on a whole second.
  // A failed ASSERT leaves only this function, not the calling test.
  const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - secondsAgo, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Reads see every change of the file, however it was made: in place with another size or
// time, replaced by another file of the same size and time, removed, or changed in place
// twice within one time step of the file system.
TEST_F(ProfileStringTest, ReadsFollowEveryChangeOfTheFile) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::string other = (dir_ / "other.ini").string();
  // The order matters, as each step starts from the file the one before left. "two", "six" and
  // "ten" give files of equal size, 12 bytes, so from the second step on size alone tells nothing.
  const std::vector<Change> changes = {
      {"longer in place", [&] { Put("[S]\r\nK=two\r\n"); Age(file_, 3600); }},
      {"same size, later", [&] { Put("[S]\r\nK=six\r\n"); Age(file_, 1800); }},
      {"replaced alike", [&] {
         std::ofstream(other, std::ios::binary) << "[S]\r\nK=ten\r\n";
         Age(other, 1800);
         // The rename puts another inode under the name, which is what sets this step apart from a
         // rewrite in place.
         fs::rename(other, file_);
       }},
      {"removed", [&] { fs::remove(file_); }},
      {"back, just written", [&] { Put("[S]\r\nK=abc\r\n"); Age(file_, 0); }},
      {"again in its time step", [&] { Put("[S]\r\nK=xyz\r\n"); Age(file_, 0); }},
  };
  Put("[S]\r\nK=1\r\n");
  Age(file_, 3600);
  // Reads once before the first change, so that the change meets contents already read.
  EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "1");
  EXPECT_EQ(qor::ReadProfileInt("S", "K", 0, file_), 1);
  const std::vector<std::string> expected = {"two", "six", "ten", "-", "abc", "xyz"};
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i].make();
    // The first read meets the change; the second checks what was kept from the first.
    EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), expected[i]) << changes[i].what;
    EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), expected[i]) << changes[i].what;
  }
  // Written in place to the same size and given its old time again, as a copy that keeps
  // times does: only the change time tells.
  Put("[S]\r\nK=one\r\n");
  Age(file_, 3600);
  struct stat before;
  ASSERT_EQ(stat(file_.c_str(), &before), 0);
  EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "one");
  Put("[S]\r\nK=two\r\n");
  // Copies the full time with its nanoseconds, taken before the rewrite. The change time cannot be
  // set this way; utimensat itself moves it on.
  const timespec sameTimes[2] = {{0, UTIME_OMIT}, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, file_.c_str(), sameTimes, 0), 0);
  EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "two");
  // A write of this process is read back at once.
  ASSERT_TRUE(qor::WriteProfileString("S", "K", "new", file_));
  EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "new");
}

TEST_F(ProfileStringTest, ABurstLooksOnceAndStillReadsItsOwnWrites) {
  Put("[S]\r\nK=1\r\n");
  Age(file_, 3600);
  EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "1");
  {
    // Lives until the closing brace; while it does, reads of a file already looked at do not look
    // again.
    qor::SettingsFileCache::Burst burst;
    EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "1");
    // Another program's change within the action shows after it.
    Put("[S]\r\nK=22\r\n");
    Age(file_, 1800);
    EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "1");
    // The write works on the file as it is now, not on the remembered contents. It therefore keeps
    // the other program's K=22, and the reads after it show both keys.
    ASSERT_TRUE(qor::WriteProfileString("S", "J", "own", file_));
    EXPECT_EQ(qor::ReadProfileString("S", "J", "-", file_), "own");
    EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "22");
  }
  Put("[S]\r\nK=333\r\n");
  Age(file_, 900);
  EXPECT_EQ(qor::ReadProfileString("S", "K", "-", file_), "333");
}

}  // namespace
