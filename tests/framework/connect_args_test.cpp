/*
 * Turns start lines of the form "QorConnect MainWindow CallerWindow UserFolder IniName, program
 * fields, LoginName" into ConnectArgs and compares the result field by field. Most tests go
 * through Parse, which finds the program in the table and supplies kFolder; the broad ones walk
 * the child entries of kPrograms, so a child added to the table is covered at once. What a short
 * line leads to depends on the program's parseForm, read by IsStrict and IsStandalone. Later tests
 * pass the parsed arguments on to the own-user helpers and check that BuildConnectLine writes a
 * line that parses back.
 */
#include "framework/connect_args.h"

#include <gtest/gtest.h>

#include "framework/own_user_record.h"
#include "support/user_records.h"
#include "support/temp_folder.h"

namespace {

using qor::ConnectArgs;
using qor::kPrograms;
using qor::ParseConnectArgs;
using qor::ParseForm;
using qor::ProgramInfo;
using qor::ProgramRole;

// Has no trailing slash, while the folder a standalone start derives from it does: userFolder
// becomes "/opt/qor/bin/", and the list files lie directly below it.
constexpr const char* kFolder = "/opt/qor/bin";

// The name must be in the program table, because the entry found is dereferenced to return a
// reference.
const ProgramInfo& Program(std::string_view name) {
  const ProgramInfo* program = qor::FindProgram(name);
  EXPECT_NE(program, nullptr) << name;
  return *program;
}

// Hands args on without clearing it. Several tests reuse one ConnectArgs for successive lines, so
// their checks for unset fields also require ParseConnectArgs to drop the values of the line
// before.
bool Parse(std::string_view program, std::string_view line, ConnectArgs* args) {
  return ParseConnectArgs(Program(program), line, args, kFolder);
}

bool IsStrict(const ProgramInfo& p) { return p.parseForm == ParseForm::kStrict; }
bool IsStandalone(const ProgramInfo& p) { return p.parseForm == ParseForm::kStandalone; }

// Leaves out QorMain and Qor, whose whole line is a settings name and which therefore have
// expectations of their own.
template <typename Check>
void ForEachChild(Check check) {
  for (const ProgramInfo& program : kPrograms) {
    if (program.role == ProgramRole::kChild) check(program);
  }
}

// Lines that carry no QorConnect keyword: refused, except by the two standalone programs,
// which run with every field unset.
TEST(ConnectArgsTest, LinesWithoutTheKeyword) {
  // Each line misses the keyword in its own way: absent, wrong in case at the start, all capitals,
  // cut after seven characters, and a single letter. The match is thus case-sensitive and needs
  // the full word.
  for (const char* line : {"0 0 /net/001 qor.ini yamada", "qorconnect 0 0 /net/001 qor.ini yamada",
                           "QORCONNECT 0 0 /net/001 qor.ini yamada", "QorConn", "x"}) {
    ForEachChild([&](const ProgramInfo& program) {
      ConnectArgs args;
      // A leftover value that the parse has to wipe: if 99 survived, the comparison with a default
      // ConnectArgs below would fail.
      args.mainWindow = 99;
      EXPECT_EQ(ParseConnectArgs(program, line, &args, kFolder), IsStandalone(program))
          << program.name << " / " << line;
      if (IsStandalone(program)) {
        EXPECT_EQ(args, ConnectArgs()) << program.name;
      }
    });
  }
}

// An empty line is a valid start for QorMemo and QorBord. They then take the program folder as
// user folder and the program name plus ".ini" as settings name, whereas a non-empty line without
// the keyword leaves them with default fields.
TEST(ConnectArgsTest, EmptyLineRunsOnlyTheStandalonePrograms) {
  ForEachChild([&](const ProgramInfo& program) {
    ConnectArgs args;
    EXPECT_EQ(ParseConnectArgs(program, "", &args, kFolder), IsStandalone(program)) << program.name;
  });
  ConnectArgs memo;
  ASSERT_TRUE(Parse("QorMemo", "", &memo));
  EXPECT_TRUE(memo.standalone);
  EXPECT_FALSE(memo.connected);
  EXPECT_EQ(memo.userFolder, "/opt/qor/bin/");
  EXPECT_EQ(memo.iniName, "QorMemo.ini");
  EXPECT_EQ(memo.listPath, "/opt/qor/bin/memolst.qor");
  EXPECT_EQ(memo.loginName, "");
  // The bare name comes back although userFolder is set. After a connected start the same call
  // joins the two, as in "/net/001/qor.ini".
  EXPECT_EQ(memo.UserSettingsPath(), "QorMemo.ini");  // machine settings folder
  ConnectArgs bord;
  ASSERT_TRUE(Parse("QorBord", "", &bord));
  EXPECT_EQ(bord.memberListPath, "/opt/qor/bin/regist.qor");
  EXPECT_EQ(bord.iniName, "QorBord.ini");
}

// "QorConnect 123": no blank after MainWindow. The strict three refuse; every other child runs
// with all fields unset.
TEST(ConnectArgsTest, LineCutShortAfterTheFirstNumbers) {
  for (const char* line : {"QorConnect 123", "QorConnect", "QorConnect "}) {
    ForEachChild([&](const ProgramInfo& program) {
      ConnectArgs args;
      // A failed ASSERT inside the lambda returns from the lambda only, so the remaining programs
      // are still tried.
      ASSERT_EQ(ParseConnectArgs(program, line, &args, kFolder), !IsStrict(program))
          << program.name << " / " << line;
      // A field counts only once a blank follows it. In "QorConnect 123" the line ends right after
      // the digits, so mainWindow stays 0 instead of becoming 123.
      EXPECT_EQ(args.mainWindow, 0) << program.name;
      EXPECT_EQ(args.callerWindow, 0);
      EXPECT_EQ(args.userFolder, "");
      // Holds for the strict programs too: the keyword alone sets connected, even when the line is
      // then refused for being short.
      EXPECT_TRUE(args.connected);
      EXPECT_EQ(args.UserSettingsPath(), "") << "nothing relative to the current folder";
    });
  }
  ConnectArgs args;
  // The same line splits the two forms. The 2 has no blank after it, so the strict program
  // refuses, while QorRMail runs with mainWindow 1 and callerWindow still 0.
  EXPECT_FALSE(Parse("QorRMsg", "QorConnect 1 2", &args));
  EXPECT_TRUE(Parse("QorRMail", "QorConnect 1 2", &args));
  EXPECT_EQ(args.mainWindow, 1);
  EXPECT_EQ(args.callerWindow, 0);
  // A blank after CallerWindow is enough for the strict programs.
  EXPECT_TRUE(Parse("QorBbs", "QorConnect 1 2 ", &args));
  EXPECT_EQ(args.callerWindow, 2);
  EXPECT_EQ(args.userFolder, "");
  EXPECT_EQ(args.boardListPath, "");
}

// The keyword is skipped by length together with one more character, whatever that is. In
// "QorConnect123 45" the skipped character is the 1, which leaves 23 as mainWindow; the fields
// after it are not shifted.
TEST(ConnectArgsTest, KeywordWithoutBlankLosesTheFirstDigit) {
  ConnectArgs args;
  ASSERT_TRUE(Parse("QorCale", "QorConnect123 45 /net/001 qor.ini yamada", &args));
  EXPECT_EQ(args.mainWindow, 23);
  EXPECT_EQ(args.callerWindow, 45);
  EXPECT_EQ(args.userFolder, "/net/001/");
  EXPECT_EQ(args.loginName, "yamada");
}

// Full lines for every child: fields in order, LoginName up to the next blank.
TEST(ConnectArgsTest, ProgramFieldsOfEveryChild) {
  struct Case {
    const char* program;
    // Ends in a blank unless it is empty, because the login name is appended directly behind it.
    const char* fields;  // between IniName and LoginName
    // A plain function pointer, so the lambdas in the table cannot capture anything and see only
    // the parsed arguments.
    void (*check)(const ConnectArgs&);
  } cases[] = {
      {"QorCale", "", [](const ConnectArgs&) {}},
      {"QorMail", "2 17 ", [](const ConnectArgs& a) {
         EXPECT_EQ(a.composeMode, 2);
         EXPECT_EQ(a.composeNumber, 17);
       }},
      {"QorRMail", "321 ", [](const ConnectArgs& a) { EXPECT_EQ(a.receivedNumber, 321); }},
      {"QorRTel", "44 ", [](const ConnectArgs& a) { EXPECT_EQ(a.receivedNumber, 44); }},
      {"QorSMail", "9999 ", [](const ConnectArgs& a) { EXPECT_EQ(a.sentNumber, 9999); }},
      {"QorSTel", "12 ", [](const ConnectArgs& a) { EXPECT_EQ(a.sentNumber, 12); }},
      {"QorABbs", "3 1 250 ", [](const ConnectArgs& a) {
         EXPECT_EQ(a.boardNumber, 3);
         EXPECT_EQ(a.postMode, 1);
         EXPECT_EQ(a.postNumber, 250);
         // The board folder is a sibling of the user folder: the last part of "/net/001" is
         // exchanged for "bbs".
         EXPECT_EQ(a.boardFolder, "/net/bbs/");
       }},
      {"QorMsg", "007 ", [](const ConnectArgs& a) { EXPECT_EQ(a.recipientNumber, 7); }},
      {"QorTel", "12 ", [](const ConnectArgs& a) { EXPECT_EQ(a.recipientNumber, 12); }},
      {"QorISche", "20240315 1 1234567 ", [](const ConnectArgs& a) {
         // The date is kept twice, as the text of the line and split into year, month and day in
         // date.
         EXPECT_EQ(a.scheduleDate, "20240315");
         EXPECT_EQ(a.editFlag, 1);
         EXPECT_EQ(a.scheduleNumber, 1234567);
         EXPECT_EQ(a.date, (qor::ConnectDate{2024, 3, 15}));
         EXPECT_EQ(a.boardFolder, "/net/bbs/");
       }},
      {"QorIBord", "005 19991231 ", [](const ConnectArgs& a) {
         // Stays text with its leading zeros, unlike recipientNumber above, where "007" becomes 7.
         EXPECT_EQ(a.targetUser, "005");
         EXPECT_EQ(a.entryDate, "19991231");
         EXPECT_EQ(a.date, (qor::ConnectDate{1999, 12, 31}));
       }},
      {"QorRList", "", [](const ConnectArgs& a) { EXPECT_EQ(a.listPath, "/net/001/rcvlst.qor"); }},
      {"QorSList", "", [](const ConnectArgs& a) { EXPECT_EQ(a.listPath, "/net/001/sndlst.qor"); }},
      {"QorRMsg", "", [](const ConnectArgs& a) { EXPECT_EQ(a.messagePath, "/net/001/message.qor"); }},
      {"QorChat", "", [](const ConnectArgs& a) {
         EXPECT_EQ(a.userNumberText, "001");
         EXPECT_EQ(a.chatFolder, "/net/cha/");
       }},
      {"QorBord", "", [](const ConnectArgs& a) {
         EXPECT_TRUE(a.connected);
         EXPECT_FALSE(a.standalone);
         EXPECT_EQ(a.memberListPath, "/net/001/regist.qor");
       }},
      {"QorMemo", "", [](const ConnectArgs& a) { EXPECT_EQ(a.listPath, "/net/001/memolst.qor"); }},
  };
  for (const Case& c : cases) {
    // For QorMail this gives "QorConnect 11 22 /net/001 qor.ini 2 17 yamada". No blank follows the
    // login name: as the last field it may end with the line, which the fields before it may not.
    std::string line = std::string("QorConnect 11 22 /net/001 qor.ini ") + c.fields + "yamada";
    ConnectArgs args;
    ASSERT_TRUE(Parse(c.program, line, &args)) << c.program;
    EXPECT_EQ(args.mainWindow, 11) << c.program;
    EXPECT_EQ(args.callerWindow, 22);
    EXPECT_EQ(args.userFolder, "/net/001/");
    EXPECT_EQ(args.iniName, "qor.ini");
    // Also shows that the program took exactly its own number of fields. If QorMail read one too
    // few, "17" would turn up here.
    EXPECT_EQ(args.loginName, "yamada") << c.program;
    EXPECT_EQ(args.UserSettingsPath(), "/net/001/qor.ini");
    c.check(args);
  }
}

TEST(ConnectArgsTest, LoginNameEndsAtTheNextBlank) {
  ConnectArgs args;
  ASSERT_TRUE(Parse("QorRMail", "QorConnect 1 2 /net/001 qor.ini 5 yamada taro and more", &args));
  EXPECT_EQ(args.receivedNumber, 5);
  EXPECT_EQ(args.loginName, "yamada");
  // The trailing blank ends the name and does not become part of it.
  ASSERT_TRUE(Parse("QorBbs", "QorConnect 1 2 /net/001 qor.ini yamada ", &args));
  EXPECT_EQ(args.loginName, "yamada");
}

TEST(ConnectArgsTest, LineEndingAfterIniNameLeavesTheRestEmpty) {
  ConnectArgs args;
  ASSERT_TRUE(Parse("QorSList", "QorConnect 1 2 /net/001 qor.ini ", &args));
  EXPECT_EQ(args.iniName, "qor.ini");
  EXPECT_EQ(args.loginName, "");
  // QorABbs expects three numbers before the login name. With the line used up they stay 0, and
  // the line is still accepted.
  ASSERT_TRUE(Parse("QorABbs", "QorConnect 1 2 /net/001 qor.ini ", &args));
  EXPECT_EQ(args.boardNumber, 0);
  EXPECT_EQ(args.loginName, "");
  // Without the blank after IniName the name itself stays unset.
  ASSERT_TRUE(Parse("QorSList", "QorConnect 1 2 /net/001 qor.ini", &args));
  EXPECT_EQ(args.userFolder, "/net/001/");
  EXPECT_EQ(args.iniName, "");
  EXPECT_EQ(args.UserSettingsPath(), "");
  // A date field is taken apart also when the parse stops before it.
  ASSERT_TRUE(Parse("QorISche", "QorConnect 1 2 /net/001 qor.ini 2024", &args));
  EXPECT_EQ(args.scheduleDate, "");
  // The unfinished "2024" is not taken as a year: it lacks its blank, so scheduleDate is empty and
  // the date split from it is all zero.
  EXPECT_EQ(args.date, qor::ConnectDate());
}

// Two blanks give an empty UserFolder: it stays unset, and nothing derived from it names the
// root or the current folder; the later fields are still taken.
TEST(ConnectArgsTest, EmptyUserFolderStaysUnset) {
  // These programs derive further paths or texts from UserFolder, so an empty one could leave
  // something like "memolst.qor" or "/bbs/" behind.
  for (const char* program : {"QorBbs", "QorChat", "QorRList", "QorRMsg", "QorBord", "QorMemo"}) {
    ConnectArgs args;
    ASSERT_TRUE(Parse(program, "QorConnect 1 2  qor.ini yamada", &args)) << program;
    // Comparing the whole object, not single fields, also catches a derived path that was filled
    // in when it should have stayed empty.
    EXPECT_EQ(args, [&] {
      ConnectArgs expected;
      expected.connected = true;
      expected.mainWindow = 1;
      expected.callerWindow = 2;
      expected.iniName = "qor.ini";
      expected.loginName = "yamada";
      return expected;
    }()) << program;
    EXPECT_EQ(args.UserSettingsPath(), "");
    EXPECT_EQ(qor::OwnUserDirectoryPath(args), "");
  }
}

TEST(ConnectArgsTest, UserFolderEndingIn007) {
  ConnectArgs args;
  ASSERT_TRUE(Parse("QorBbs", "QorConnect 0 0 /srv/net/007 qor.ini suzuki", &args));
  EXPECT_EQ(args.userNumberText, "007");
  EXPECT_EQ(args.boardFolder, "/srv/net/bbs/");
  EXPECT_EQ(args.boardListPath, "/srv/net/bbs/bbsttl.qor");
  EXPECT_EQ(qor::OwnUserDirectoryPath(args), "/srv/net/regist.qor");
  EXPECT_EQ(qor::OwnUserNumber(args), 7);
  // Programs without the user number text take the folder's last three characters.
  ASSERT_TRUE(Parse("QorMail", "QorConnect 0 0 /srv/net/007 qor.ini 0 0 suzuki", &args));
  EXPECT_EQ(args.userNumberText, "");
  // Here the number has to come out of the stored folder "/srv/net/007/", since userNumberText is
  // empty.
  EXPECT_EQ(qor::OwnUserNumber(args), 7);
  ConnectArgs unset;
  EXPECT_EQ(qor::OwnUserDirectoryPath(unset), "");
}

// The own record comes from regist.qor in the network folder, by the folder's number.
TEST(ConnectArgsTest, OwnRecordFromTheUserDirectory) {
  qor::test::TempFolder net;
  // The wanted user is the second record and 70 begins with the same digit, so neither a lookup by
  // position nor one by leading digit would find number 7.
  net.Write("regist.qor", qor::test::PackedUser(5, "佐藤", "sato") +
                              qor::test::PackedUser(7, "鈴木", "suzuki") + qor::test::PackedUser(70, "y", "x"));
  ConnectArgs args;
  ASSERT_TRUE(Parse("QorChat", "QorConnect 0 0 " + net.Path() + "/007 qor.ini suzuki", &args));
  qor::UserRecord own;
  EXPECT_TRUE(qor::LoadOwnUserRecord(args, &own));
  EXPECT_EQ(own.userNumber, 7);
  EXPECT_EQ(own.name, "鈴木");
  EXPECT_EQ(own.loginName, "suzuki");
  // A number no record holds, a missing directory, an unset folder: the record stays empty.
  for (std::string line : {"QorConnect 0 0 " + net.Path() + "/009 qor.ini a",
                           "QorConnect 0 0 " + net.Path() + "/missing/007 qor.ini a", std::string("QorConnect 0 0 ")}) {
    ASSERT_TRUE(Parse("QorMail", line, &args));
    qor::UserRecord none;
    // The call succeeds even when nothing was found. A caller has to look at userNumber, where 0
    // means that no record was loaded.
    EXPECT_TRUE(qor::LoadOwnUserRecord(args, &none));
    EXPECT_EQ(none.userNumber, 0) << line;
    EXPECT_EQ(none.name, "");
  }
}

TEST(ConnectArgsTest, MainProgramAndUpdaterTakeTheSettingsName) {
  for (const char* name : {"QorMain", "Qor"}) {
    ConnectArgs args;
    // For these two the line is the settings name itself, without keyword or other fields, and an
    // empty line falls back to "qor.ini".
    ASSERT_TRUE(Parse(name, "", &args));
    EXPECT_EQ(args.iniName, "qor.ini");
    ASSERT_TRUE(Parse(name, "other.ini", &args));
    EXPECT_EQ(args.iniName, "other.ini");
    // Without a user folder there is no user settings path, although iniName is set.
    EXPECT_EQ(args.UserSettingsPath(), "");
  }
}

// UserFolder must be an absolute path ending in a three-digit folder and IniName a bare
// name: anything else ends every program, the standalone ones and the main program too.
TEST(ConnectArgsTest, ForeignFoldersAndSettingsNamesAreRefused) {
  // Each line breaks one rule: a relative folder, a last part that is not three digits, the root,
  // a settings name with a path in it, or a slash after the folder number. The last matters to
  // whoever builds such lines, because the parsed userFolder itself ends in a slash.
  const char* lines[] = {
      "QorConnect 0 0 net/001 qor.ini yamada",      "QorConnect 0 0 ./001 qor.ini yamada",
      "QorConnect 0 0 /srv/net qor.ini yamada",     "QorConnect 0 0 /srv/net/01 qor.ini yamada",
      "QorConnect 0 0 /srv/net/0001 qor.ini yamada", "QorConnect 0 0 / qor.ini yamada",
      "QorConnect 0 0 /srv/net/001 ../qor.ini yamada", "QorConnect 0 0 /srv/net/001 /etc/qor.ini yamada",
      "QorConnect 0 0 /srv/net/001 .. yamada",      "QorConnect 0 0 /srv/net/001/ qor.ini yamada",
  };
  for (const char* line : lines) {
    ForEachChild([&](const ProgramInfo& program) {
      ConnectArgs args;
      EXPECT_FALSE(ParseConnectArgs(program, line, &args, kFolder)) << program.name << " / " << line;
      // A refusal for foreign content resets everything, connected included, unlike the refusal of
      // a line that is merely short.
      EXPECT_EQ(args, ConnectArgs()) << program.name;
    });
  }
  for (const char* name : {"QorMain", "Qor"}) {
    for (const char* line : {"../qor.ini", "/etc/qor.ini", "sub/qor.ini", "."}) {
      ConnectArgs args;
      EXPECT_FALSE(Parse(name, line, &args)) << name << " / " << line;
    }
  }
  ConnectArgs args;
  ASSERT_TRUE(Parse("QorMail", "QorConnect 0 0 /srv/net/001 qor.ini 0 0 yamada", &args));
  // Drops the user's number and ends without a slash, whereas userFolder keeps one.
  EXPECT_EQ(args.NetworkFolder(), "/srv/net");
}

TEST(ConnectArgsTest, StarterLinesParseBack) {
  // The folder is given with a trailing slash, as a parsed userFolder has it, and must be written
  // without one, or the started program would refuse its line.
  std::string line = qor::BuildConnectLine("QorIBord", 7, 8, "/net/012/", "qor.ini",
                                           {"012", "20250102"}, "tanaka");
  EXPECT_EQ(line, "QorIBord QorConnect 7 8 /net/012 qor.ini 012 20250102 tanaka");
  EXPECT_EQ(qor::BuildConnectLine("QorBbs", 7, 0, "/net/012", "qor.ini", {}, "tanaka"),
            "QorBbs QorConnect 7 0 /net/012 qor.ini tanaka");
  ConnectArgs args;
  // The built line begins with the program name, which ParseConnectArgs does not expect, so the
  // text is taken from behind the first blank.
  ASSERT_TRUE(Parse("QorIBord", std::string_view(line).substr(line.find(' ') + 1), &args));
  EXPECT_EQ(args.mainWindow, 7);
  EXPECT_EQ(args.targetUser, "012");
  EXPECT_EQ(args.date, (qor::ConnectDate{2025, 1, 2}));
  EXPECT_EQ(args.loginName, "tanaka");
}

TEST(ConnectArgsTest, NumbersTakeTheLeadingDigits) {
  EXPECT_EQ(qor::LeadingDecimal("123abc"), 123);
  EXPECT_EQ(qor::LeadingDecimal("abc"), 0);
  EXPECT_EQ(qor::LeadingDecimal(""), 0);
  // A minus sign is not a digit, so no digits lead the text and the result is 0.
  EXPECT_EQ(qor::LeadingDecimal("-5"), 0);
  // Too large a number stops at 2147483647 instead of wrapping to a negative or arbitrary value.
  EXPECT_EQ(qor::LeadingDecimal("99999999999999"), 0x7fffffff);
  // The first four digits fill the year; month and day, for which no text is left, become 0.
  EXPECT_EQ(qor::ParseConnectDate("2024"), (qor::ConnectDate{2024, 0, 0}));
}

}  // namespace
