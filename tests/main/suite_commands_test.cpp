/*
 * Checks the table that links menu commands to the programs of the suite, and the command line
 * each one starts. The fixture holds a fixed user and a fixed clock, and Line() turns a command id
 * into its line. One test compares the exact texts and another reads each line back through
 * ParseConnectArgs, so writer and reader cannot drift apart. The rest covers commands and users
 * that start nothing, and the launcher functions, whose commands must all be in the table.
 */
#include "main/suite_commands.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "framework/connect_args.h"
#include "main/launcher_functions.h"
#include "platform/clock.h"

namespace {

using qor::CommandAction;
using qor::SuiteUser;

// Holds the clock at 2025-04-01 23:59 local time, as one command line contains the day. A minute
// before midnight, a date taken in another time zone would often be a different one.
class SuiteCommandsTest : public ::testing::Test {
 protected:
  SuiteCommandsTest() {
    std::tm day{};
    // tm counts years from 1900 and months from 0, so 125 and 3 mean April 2025.
    day.tm_year = 125;
    day.tm_mon = 3;
    day.tm_mday = 1;
    day.tm_hour = 23;
    day.tm_min = 59;
    // Lets mktime work out whether daylight saving time applies, so the hour is right in any time
    // zone.
    day.tm_isdst = -1;
    qor::Clock::SetForTest(std::mktime(&day));
    user.mainWindow = 123456;
    user.netDir = "/srv/share";
    user.userNumber = 7;
    user.iniName = "qor.ini";
    user.loginName = "yamada";
  }
  // Releases the clock, which is shared by the whole test process; later tests would otherwise
  // stay on this day.
  ~SuiteCommandsTest() override { qor::Clock::SetForTest(std::nullopt); }

  // Only for ids that are in the table: FindSuiteCommand returns null for others, and the result
  // is used without a check.
  std::string Line(int id) const { return qor::SuiteCommandLine(*qor::FindSuiteCommand(id), user); }

  SuiteUser user;
};

TEST_F(SuiteCommandsTest, EveryProgramCommandStartsItsExactLine) {
  // The fields shared by all lines: main window, caller window 0, user folder and ini name. User 7
  // becomes the folder 007.
  const std::string head = " QorConnect 123456 0 /srv/share/007 qor.ini ";
  const struct {
    int id;
    std::string line;
    CommandAction action;
  } cases[] = {
      {32782, "QorMail" + head + "0 0 yamada", CommandAction::kStartNew},
      {32776, "QorTel" + head + "0 yamada", CommandAction::kStartNew},
      {32773, "QorMsg" + head + "0 yamada", CommandAction::kStartNew},
      {32781, "QorSList" + head + "yamada", CommandAction::kActivateOrStart},
      {32779, "QorRList" + head + "yamada", CommandAction::kActivateOrStart},
      {112, "QorRMsg" + head + "yamada", CommandAction::kActivateOrStart},
      {32775, "QorBord" + head + "yamada", CommandAction::kActivateOrStart},
      {32770, "QorBbs" + head + "yamada", CommandAction::kActivateOrStart},
      {32780, "QorChat" + head + "yamada", CommandAction::kActivateOrStart},
      {32783, "QorMemo" + head + "yamada", CommandAction::kActivateOrStart},
      {32784, "QorCale" + head + "yamada", CommandAction::kActivateOrStart},
      {32785, "QorIBord" + head + "007 20250401 yamada", CommandAction::kActivateOrStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Line(c.id), c.line);
    EXPECT_EQ(qor::FindSuiteCommand(c.id)->action, c.action);
  }
  // Only the two that notify their running copy carry a message; only 受信簿 clears the marks.
  EXPECT_EQ(qor::FindSuiteCommand(32779)->notification, qor::WM_RELOAD_RECEIVED);
  EXPECT_EQ(qor::FindSuiteCommand(112)->notification, qor::WM_READ_MESSAGE);
  // Counts over the whole table, so a further row with a message or with cleared marks is noticed
  // even if it is not listed above.
  int notifying = 0, clearing = 0;
  for (const qor::SuiteCommand& command : qor::kSuiteCommands) {
    notifying += command.notification != 0;
    clearing += command.clearsMailMarks;
  }
  EXPECT_EQ(notifying, 2);
  EXPECT_EQ(clearing, 1);
  EXPECT_TRUE(qor::FindSuiteCommand(32779)->clearsMailMarks);
}

TEST_F(SuiteCommandsTest, EachLineIsReadBackByItsProgram) {
  for (const qor::SuiteCommand& command : qor::kSuiteCommands) {
    if (command.action == CommandAction::kDialog) continue;
    SCOPED_TRACE(command.id);
    const std::string line = Line(command.id);
    const qor::ProgramInfo* program = qor::FindProgram(command.program);
    ASSERT_NE(program, nullptr);
    // The program name and one blank are cut off before parsing, as the parser expects the
    // arguments alone.
    ASSERT_EQ(line.substr(0, command.program.size() + 1), std::string(command.program) + " ");
    qor::ConnectArgs args;
    ASSERT_TRUE(
        qor::ParseConnectArgs(*program, line.substr(command.program.size() + 1), &args, "/bin"));
    EXPECT_EQ(args.mainWindow, 123456);
    EXPECT_EQ(args.callerWindow, 0);
    // The line carries the folder without a slash at the end; the parser adds it.
    EXPECT_EQ(args.userFolder, "/srv/share/007/");
    EXPECT_EQ(args.iniName, "qor.ini");
    EXPECT_EQ(args.loginName, "yamada");
    if (command.id == qor::kIdWhereaboutsEntry) {
      EXPECT_EQ(args.targetUser, "007");
      EXPECT_EQ(args.date, (qor::ConnectDate{2025, 4, 1}));
    }
  }
}

TEST_F(SuiteCommandsTest, DialogsAndAUserWithoutFolderStartNothing) {
  for (int id : {32772, 32771, 32777, 32778, 32774}) {
    ASSERT_NE(qor::FindSuiteCommand(id), nullptr);
    EXPECT_EQ(qor::FindSuiteCommand(id)->action, CommandAction::kDialog);
    // A dialog is opened inside the launcher, so its command line is empty rather than naming a
    // program.
    EXPECT_EQ(Line(id), "");
  }
  EXPECT_EQ(qor::FindSuiteCommand(32786), nullptr);
  // Without a network folder, or with a number outside 0..999 such as 1000, there is no user
  // folder to pass on, so the line stays empty.
  user.netDir.clear();
  EXPECT_EQ(Line(32782), "");
  user.netDir = "/srv/share";
  user.userNumber = 1000;
  EXPECT_EQ(Line(32779), "");
}

TEST_F(SuiteCommandsTest, EveryLauncherFunctionSendsACommandOfTheTable) {
  std::set<int> commands;
  for (const qor::LauncherFunction& function : qor::kLauncherFunctions) {
    ASSERT_NE(qor::FindSuiteCommand(function.command), nullptr) << function.title;
    commands.insert(function.command);
  }
  // A set drops duplicates, so this shows that the functions lead to twelve different commands.
  EXPECT_EQ(commands.size(), 12u);
  // The functions are numbered from 0, so 12 is the first number past the end and, like -1, finds
  // nothing.
  EXPECT_EQ(qor::FindLauncherFunction(12), nullptr);
  EXPECT_EQ(qor::FindLauncherFunction(-1), nullptr);
}

}  // namespace
