/*
 * Checks how command lines are split and joined, how programs are started and how processes are
 * told apart. The start tests run the helper qor_args, which writes its extra descriptors, show
 * value, argument count and command line to the file named in QOR_TEST_ARGS_FILE. Report waits for
 * the helper to end before reading that file. A process is known by pid and start time together,
 * because the system may give a pid out again.
 */
#include "platform/program_starter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/process_info.h"
#include "support/qt_test_app.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qor::test::WaitFor;

TEST(CommandLineTest, SplitsAtEachSingleBlankAndJoinsBack) {
  // Each blank separates, so n blanks give n + 1 words, some of them empty. That is why joining
  // restores the line exactly, and why an empty line is one empty word.
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"QorMail.exe QorConnect 12 0", {"QorMail.exe", "QorConnect", "12", "0"}},
      {"a  b", {"a", "", "b"}},
      {"a ", {"a", ""}},
      {" a", {"", "a"}},
      {"", {""}},
      {"a\tb　c", {"a\tb　c"}},  // only the ASCII blank separates
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qor::SplitCommandLine(c.line), c.words) << c.line;
    EXPECT_EQ(qor::JoinCommandLine(c.words), c.line);
  }
  const char* argv[] = {"/bin/QorBbs", "QorConnect", "", "0", "x", nullptr};
  // The program name is left out, and the empty argument shows up as two blanks in a row.
  EXPECT_EQ(qor::CommandLineText(5, argv), "QorConnect  0 x");
  EXPECT_EQ(qor::CommandLineText(1, argv), "");
}

class ProgramStarterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = qor::test::MakeTempFolder();
    ASSERT_FALSE(folder_.empty());
    argsFile_ = folder_ + "/args.txt";
    setenv("QOR_TEST_ARGS_FILE", argsFile_.c_str(), 1);
    // Same-named programs on PATH that would leave a mark if they were ever run.
    const std::string bin = folder_ + "/bin";
    mkdir(bin.c_str(), 0700);
    for (const char* name : {"qor_args", "qor_path_only"}) {
      const std::string script = bin + "/" + name;
      qor::test::WriteBytes(script, "#!/bin/sh\necho path > \"$QOR_TEST_ARGS_FILE\"\n");
      chmod(script.c_str(), 0700);
    }
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The marked programs come first on PATH, so a lookup there would pick them over any others.
    setenv("PATH", (bin + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("QOR_TEST_ARGS_FILE");
  }

  // What qor_args wrote once it ended.
  std::string Report(const qor::ProcessIdentity& started) {
    // Reading earlier could catch a half-written file. The start time ends the wait even if the
    // pid has gone to another process meanwhile.
    EXPECT_TRUE(WaitFor([&] { return !qor::IsProcessAlive(started.pid, started.startTime); }));
    return qor::test::ReadBytes(argsFile_);
  }

  std::string folder_;
  std::string argsFile_;
  std::string oldPath_;
};

TEST_F(ProgramStarterTest, StartsFromTheProgramFolderWithWordsAndShowValue) {
  // A descriptor without close-on-exec must not reach the child.
  const int leaked = open("/dev/null", O_RDONLY);
  // 0 to 2 are the standard streams; only a higher number can show up as an extra descriptor in
  // the child.
  ASSERT_GE(leaked, 3);
  setenv("QOR_SHOW", "3", 1);  // the starter's own value is replaced
  auto started = qor::StartProgram("qor_args.EXE QorConnect  12 /net/001 ", qor::SW_MINIMIZE);
  close(leaked);
  unsetenv("QOR_SHOW");
  ASSERT_TRUE(started);
  EXPECT_GT(started->pid, 0);
  EXPECT_EQ(started->threadId, started->pid);
  EXPECT_NE(started->startTime, 0u);
  // The double blank and the trailing one each add an empty word, which with the program name
  // makes argc 6. show is 6 for SW_MINIMIZE and not the 3 set above.
  EXPECT_EQ(Report(*started), "fds=\nshow=6\nargc=6\nline=QorConnect  12 /net/001 \n");
}

TEST_F(ProgramStarterTest, RefusesWhatIsNotAProgramOfTheFolder) {
  // The name and its blank take 9 bytes, so this line has exactly the permitted length of 511 and
  // must start, while one byte more is refused.
  const std::string fits = "qor_args " + std::string(qor::kMaxCommandLineBytes - 9, 'x');
  ASSERT_EQ(fits.size(), 511u);
  const std::string tooLong = fits + "x";
  // Refused are names found only on PATH, names with a folder, an empty name and a bare extension.
  // The last entry needs its length of 10 spelled out, or the string would end at the zero byte
  // and look like plain qor_args.
  for (const std::string& line :
       {tooLong, std::string("qor_path_only"), std::string("sh -c true"),
        std::string("../tests/qor_args"), std::string(qor::ProgramFolder() + "/qor_args"),
        std::string(" qor_args"), std::string(""), std::string(".exe"),
        std::string("qor_args\0x", 10)}) {
    EXPECT_FALSE(qor::StartProgram(line)) << line;
  }
  auto started = qor::StartProgram(fits);
  ASSERT_TRUE(started);
  EXPECT_EQ(Report(*started), "fds=\nshow=10\nargc=2\nline=" + fits.substr(9) + "\n");
}

TEST_F(ProgramStarterTest, EndedChildIsReapedAndToldFromAReusedPid) {
  auto started = qor::StartProgram("qor_args");
  ASSERT_TRUE(started);
  // Gone from the process table, not left as a zombie.
  EXPECT_TRUE(WaitFor([&] {
    // No start time means the pid is free; a different one means it already belongs to a new
    // process. Either way the child is gone.
    auto now = qor::ProcessStartTime(started->pid);
    return !now || *now != started->startTime;
  }));
  EXPECT_FALSE(qor::IsProcessAlive(started->pid, started->startTime));

  const qor::ProcessIdentity self = qor::CurrentProcess();
  EXPECT_EQ(self.pid, getpid());
  EXPECT_TRUE(qor::IsProcessAlive(self.pid));
  EXPECT_TRUE(qor::IsProcessAlive(self.pid, self.startTime));
  // Same pid but another start time, as after a reuse of the pid.
  EXPECT_FALSE(qor::IsProcessAlive(self.pid, self.startTime + 1));
  // 0 and -1 are no single process: kill() takes them for a group or for all processes.
  EXPECT_FALSE(qor::IsProcessAlive(0));
  EXPECT_FALSE(qor::IsProcessAlive(-1));
}

TEST(StartShowValueTest, ReadsQorShow) {
  // Only text that is a number to its end counts; empty, unset or 6x gives 10.
  struct Case {
    const char* value;
    int show;
  } cases[] = {{"6", 6}, {"0", 0}, {"", 10}, {"6x", 10}, {nullptr, 10}};
  for (const Case& c : cases) {
    if (c.value) {
      setenv("QOR_SHOW", c.value, 1);
    } else {
      unsetenv("QOR_SHOW");
    }
    EXPECT_EQ(qor::StartShowValue(), c.show) << (c.value ? c.value : "unset");
  }
  unsetenv("QOR_SHOW");
}

}  // namespace
