// The whereabouts board and the whereabouts entry as their own processes, driven from outside:
// qorwin messages, scripted answers, the texts a user sees and the files they write.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <sstream>

#include "platform/cp932_codec.h"
#include "platform/window_messages.h"
#include "support/cp932_texts.h"
#include "support/file_bytes.h"
#include "support/json_lines.h"
#include "support/japan_clock.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"
#include "support/record_bytes.h"
#include "support/user_records.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using test::ProgramSandbox;
using test::ReadBytes;
using test::WaitFor;
using test::WriteBytes;

// Literals here are UTF-8, while the programs' files hold CP932, so texts are encoded before they
// are compared. Calling value() makes a literal that cannot be encoded fail loudly instead of
// comparing as empty.
std::string Sjis(const std::string& utf8) { return Cp932Codec::Encode(utf8).value(); }

// The fixed moment (2025-04-01 09:15:30 JST) for a started program.
std::vector<std::string> FixedClock(const ProgramSandbox& pc, const std::string& answers = "") {
  // POSIX counts TZ offsets westward, so JST-9 means nine hours ahead of UTC. It keeps the
  // expected local times independent of the host's zone.
  std::vector<std::string> env = {"QOR_NOW=" + std::to_string(test::kTestMoment), "TZ=JST-9"};
  // Answers are one per line, used in the order the dialogs appear. Without any, neither the file
  // nor the variable is set.
  if (!answers.empty()) {
    WriteBytes(pc.Answers(), answers);
    env.push_back("QOR_UI_ANSWERS=" + pc.Answers());
  }
  return env;
}

using test::UiLine;

// A frame of the test helper standing in for the main program: it logs what reaches it.
class MainWindowStandIn {
 public:
  // Waits until the helper has logged its handle, because callers put that handle on another
  // program's command line. A timeout is not reported here, so the caller checks Handle() for 0.
  explicit MainWindowStandIn(std::string log) : log_(std::move(log)) {
    process_.start(QOR_TEST_BIN_DIR "/qor_frame", {QString::fromStdString(log_), "MainWindow"});
    WaitFor([&] { return Handle() != 0; });
  }
  ~MainWindowStandIn() {
    PostWindowMessage(Handle(), WM_SYSCOMMAND, SC_CLOSE);
    // A helper that ignores the close for five seconds is killed. The second wait collects it, so
    // that process_ is not destroyed while its program still runs.
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
  WindowHandle Handle() const {
    // The log is read afresh on each call. Until its first line begins with "registered", the
    // result is 0, which the constructor polls on.
    std::istringstream in(ReadBytes(log_));
    std::string word, index;
    WindowHandle handle = 0;
    in >> word >> index >> handle;
    return word == "registered" ? handle : 0;
  }
  bool Received(uint32_t message) const {
    // Matches a whole log line up to its newline, for index 0 and with both trailing numbers zero.
    // The same message logged with other values does not count.
    return ReadBytes(log_).find("message 0 " + std::to_string(message) + " 0 0\n") != std::string::npos;
  }

 private:
  std::string log_;
  QProcess process_;
};

class WhereaboutsWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GoogleTest builds a new fixture for each test, so each starts with this registry in a
    // sandbox of its own.
    WriteBytes(pc_.NetDir() + "/regist.qor", test::PackedUser(1, "山田太郎", "yamada") +
                                                  test::PackedUser(2, "鈴木一郎", "suzuki"));
  }
  std::string Entry(const std::string& target, const std::string& date, WindowHandle main = 0) const {
    return "QorConnect " + std::to_string(main) + " 0 " + pc_.UserFolder() + " qor.ini " + target +
           " " + date + " yamada";
  }
  std::string Bord(int user) const {
    char folder[8];
    // Folder names are the user number padded to three digits: user 2 gives "/002/bord.qor".
    std::snprintf(folder, sizeof folder, "%03d", user);
    return pc_.NetDir() + "/" + folder + "/bord.qor";
  }

  ProgramSandbox pc_;
};

// OK from outside saves tomorrow's entry into its day file, in exact bytes, tells the main
// window and closes the entry.
TEST_F(WhereaboutsWindowsTest, EntryForTomorrowSavedFromOutside) {
  // Must exist before the entry starts, since its handle is one of the entry's arguments. Being
  // declared first, it also outlives the entry.
  MainWindowStandIn main(pc_.Root() + "/main.log");
  ASSERT_NE(main.Handle(), 0u);
  auto entry = pc_.Start("QorIBord", Entry("001", "20250402", main.Handle()), FixedClock(pc_));
  auto frame = test::WaitForFrame(*entry, "QorIBord");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, 1000);
  ASSERT_TRUE(entry->waitForFinished(10000));
  EXPECT_EQ(entry->exitCode(), 0);

  const std::string name = test::kYamadaTaroCp932;  // 山田太郎
  // The name at 0 is the user's and the one at 78 the writer's, here the same person. The seven
  // bytes at 100 are the moment of writing, 1 April, not the 2 April that names the file. Their
  // explicit length is needed because a zero byte would otherwise end the literal.
  EXPECT_EQ(ReadBytes(pc_.NetDir() + "/001/DST/20250402.qor"),
            test::Bytes(256, {{0, name},
                              {78, name},
                              {100, std::string("\x7D\x00\x03\x01\x09\x0F\x1E", 7)},
                              {254, std::string("\x00\x00", 2)}}));
  // An entry for another day must leave the user's current record alone, so bord.qor is not
  // created.
  EXPECT_FALSE(fs::exists(Bord(1)));
  EXPECT_TRUE(WaitFor([&] { return main.Received(WM_RELOAD_WHEREABOUTS); }));
  EXPECT_EQ(ReadBytes(pc_.UiLog()), "");
}

// A target that is not three digits ends the entry with its message, before any path is formed.
TEST_F(WhereaboutsWindowsTest, EntryRefusesATargetThatIsNotThreeDigits) {
  std::string expected;
  for (const char* target : {"../001", "1", "0012"}) {
    auto entry = pc_.Start("QorIBord", Entry(target, "20250401"), FixedClock(pc_, "OK\n"));
    ASSERT_TRUE(entry->waitForFinished(10000)) << target;
    EXPECT_EQ(entry->exitCode(), 0);
    // The log is kept between the runs, so the expected text grows by one message for each target.
    // The refusal still exits with 0.
    expected += UiLine("行先入力", std::string("行先を入力する利用者の番号が正しくありません（") + target + "）",
                       "OK", "OK");
  }
  EXPECT_EQ(ReadBytes(pc_.UiLog()), expected);
  EXPECT_EQ(pc_.Files(), std::vector<std::string>{"net/regist.qor"});
}

// A stored time out of range is told on OK; the form stays open, nothing is written, and
// Cancel then closes it.
TEST_F(WhereaboutsWindowsTest, EntryTellsATimeOutOfRangeAndStaysOpen) {
  // Each value is the first one past its range, placed directly in the stored record. The entry
  // loads it into the form, and the check comes only on OK.
  const struct {
    size_t offset;
    int value;
    const char* message;
  } cases[] = {
      {75, 24, "戻り時間の時は 0 から 23 までの数を入力してください"},
      {113, 60, "出社予定の分は 0 から 59 までの数を入力してください"},
  };
  for (const auto& c : cases) {
    const std::string stored = test::Bytes(256, {{0, Sjis("鈴木一郎")}, {c.offset, std::string(1, char(c.value))}});
    WriteBytes(Bord(2), stored);
    // Each pass expects exactly one message, so the previous pass's log must go first.
    fs::remove(pc_.UiLog());
    auto entry = pc_.Start("QorIBord", Entry("002", "20250401"), FixedClock(pc_, "OK\n"));
    auto frame = test::WaitForFrame(*entry, "QorIBord");
    ASSERT_TRUE(frame);
    PostWindowMessage(frame->handle, WM_COMMAND, 1000);
    const std::string told = UiLine("行先入力", c.message, "OK", "OK");
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(pc_.UiLog()) == told; })) << ReadBytes(pc_.UiLog());
    EXPECT_EQ(entry->state(), QProcess::Running);
    PostWindowMessage(frame->handle, WM_COMMAND, 1001);
    ASSERT_TRUE(entry->waitForFinished(10000));
    // Byte equality shows that neither the refused OK nor the Cancel rewrote the record.
    EXPECT_EQ(ReadBytes(Bord(2)), stored);
  }
}

// The board's displayed users: 山田 present, 鈴木 with a destination holding a comma, 佐藤
// with no record.
void WriteBoardFiles(const std::string& listFolder, const std::string& netDir) {
  // The registry and the users' folders are passed separately because the connected board finds
  // its registry in the user's folder and the standalone one in its program folder.
  WriteBytes(listFolder + "/regist.qor", test::PackedUser(1, "山田太郎", "yamada") +
                                             test::PackedUser(2, "鈴木一郎", "suzuki") +
                                             test::PackedUser(3, "佐藤花子", "sato"));
  const std::string entered("\x7D\x00\x03\x01\x09\x0F\x1E", 7);  // 2025-04-01 09:15:30
  WriteBytes(netDir + "/001/bord.qor",
             test::Bytes(256, {{0, Sjis("山田太郎")}, {21, Sjis("在席")}, {78, Sjis("山田太郎")},
                               {100, entered}, {254, std::string("\x01\x00", 2)}}));
  // The two bytes at 75 are the return time: 0x11 is 17 and 0x1E is 30, shown in the CSV as 17時
  // 30分.
  WriteBytes(netDir + "/002/bord.qor",
             test::Bytes(256, {{0, Sjis("鈴木一郎")}, {21, Sjis("大阪,東京")}, {75, "\x11\x1E"},
                               {78, Sjis("山田太郎")}, {100, entered}}));
}

// Only the field containing a comma is quoted. The user with no record still gets a row, with a
// notice as destination, zero times and an empty writer.
const std::string kBoardCsv =
    "名前,行先,戻り時間,出社予定,退社予定,記入日時,記入者\r\n"
    "山田太郎,在席,00時 00分,00時 00分,00時 00分,04/01 09:15,山田太郎\r\n"
    "鈴木一郎,\"大阪,東京\",17時 30分,00時 00分,00時 00分,04/01 09:15,山田太郎\r\n"
    "佐藤花子,行き先データがありません,00時 00分,00時 00分,00時 00分,00/00 00:00,\r\n";

const std::string kCsvDialog = UiLine("ＭＯＲＵＫＡ　行先掲示板ＣＳＶファイル指定", "", "dialog", "OK");

// The connected board exports its list as CSV through its save dialog, asking before it
// replaces the file; WM_RELOAD_WHEREABOUTS reads the users' files anew, WM_RELOAD_SETTINGS
// reads ZeroSpace anew, and SC_CLOSE keeps the column widths.
TEST_F(WhereaboutsWindowsTest, ConnectedBoardExportsCsvAndReloadsOnNotification) {
  WriteBoardFiles(pc_.UserFolder(), pc_.NetDir());
  // Five answers serve three exports: OK for the first, when no file exists yet, then OK and Yes
  // for each of the two that replace it.
  auto board = pc_.Start("QorBord", "QorConnect 0 0 " + pc_.UserFolder() + " qor.ini yamada",
                         FixedClock(pc_, "OK\nOK\nYes\nOK\nYes\n"));
  auto frame = test::WaitForFrame(*board, "QorBord");
  ASSERT_TRUE(frame);
  const std::string csv = pc_.WorkDir() + "/dest.csv";
  PostWindowMessage(frame->handle, WM_COMMAND, 32771);
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(csv) == Sjis(kBoardCsv); })) << ReadBytes(csv);
  EXPECT_EQ(ReadBytes(pc_.UiLog()), kCsvDialog);

  // This record has a destination but no writing time. Months are stored from zero, so an empty
  // date prints as 01/00, whereas a user with no record shows 00/00.
  WriteBytes(Bord(3), test::Bytes(256, {{0, Sjis("佐藤花子")}, {21, Sjis("本社")}, {254, std::string("\x02\x00", 2)}}));
  PostWindowMessage(frame->handle, WM_RELOAD_WHEREABOUTS);
  // Posted right behind the reload without waiting, so the test relies on the board handling the
  // two in order.
  PostWindowMessage(frame->handle, WM_COMMAND, 32771);
  std::string reloaded = kBoardCsv;
  reloaded.replace(reloaded.find("行き先データがありません"), std::string("行き先データがありません").size(), "本社");
  reloaded.replace(reloaded.rfind("00/00"), 5, "01/00");
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(csv) == Sjis(reloaded); })) << ReadBytes(csv);
  // The log writes the line break inside a message as a backslash and an n, hence the doubled
  // backslash.
  const std::string replaceAsked = UiLine("ＭＯＲＵＫＡ　行先掲示板ＣＳＶファイル指定",
                                          csv + " は既に存在します。\\n上書きしますか？", "YesNo", "Yes");
  EXPECT_EQ(ReadBytes(pc_.UiLog()), kCsvDialog + kCsvDialog + replaceAsked);

  WriteBytes(pc_.UserFolder() + "/qor.ini", "[Bord]\r\nZeroSpace=1\r\n");
  PostWindowMessage(frame->handle, WM_RELOAD_SETTINGS);
  PostWindowMessage(frame->handle, WM_COMMAND, 32771);
  // ZeroSpace=1 blanks the three time columns where they are 00:00. The 17:30 stays, and so does
  // the writing time, even as 01/00 00:00.
  const std::string zeroSpaced =
      "名前,行先,戻り時間,出社予定,退社予定,記入日時,記入者\r\n"
      "山田太郎,在席,,,,04/01 09:15,山田太郎\r\n"
      "鈴木一郎,\"大阪,東京\",17時 30分,,,04/01 09:15,山田太郎\r\n"
      "佐藤花子,本社,,,,01/00 00:00,\r\n";
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(csv) == Sjis(zeroSpaced); })) << ReadBytes(csv);

  // The widths are written on closing, so the settings can be read only after the board has ended.
  EXPECT_EQ(test::CloseAndWait(*board, frame->handle), 0);
  const std::string settings = ReadBytes(pc_.UserFolder() + "/qor.ini");
  for (int column = 0; column < 7; ++column) {
    EXPECT_NE(settings.find("BordPosi0" + std::to_string(column) + "=100\r\n"), std::string::npos) << settings;
  }
}

// Started with no arguments from a program folder of its own, the board lists the users of
// that folder's regist.qor and reads their folders beside it.
TEST_F(WhereaboutsWindowsTest, StandaloneBoardReadsTheFoldersBesideItsProgramFolder) {
  const std::string programs = pc_.Root() + "/prog";
  fs::create_directories(programs);
  // The copy gives the board a program folder inside the sandbox, so the folders beside it are the
  // sandbox's own 001 and 002.
  fs::copy_file(QOR_BIN_DIR "/QorBord", programs + "/QorBord");
  WriteBoardFiles(programs, pc_.Root());
  QProcess board;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const std::string& pair : FixedClock(pc_, "OK\n")) {
    // Splits at the first equals sign only, so "TZ=JST-9" becomes TZ and JST-9 and a value may
    // itself contain one.
    const size_t eq = pair.find('=');
    env.insert(QString::fromStdString(pair.substr(0, eq)), QString::fromStdString(pair.substr(eq + 1)));
  }
  // Qt's offscreen platform lets the board run without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QOR_WINDIR", QString::fromStdString(pc_.WinDir()));
  env.insert("QOR_RUNDIR", QString::fromStdString(pc_.Root() + "/run"));
  env.insert("QOR_UI_LOG", QString::fromStdString(pc_.UiLog()));
  board.setProcessEnvironment(env);
  board.setWorkingDirectory(QString::fromStdString(pc_.WorkDir()));
  board.start(QString::fromStdString(programs + "/QorBord"), {});
  auto frame = test::WaitForFrame(board, "QorBord");
  ASSERT_TRUE(frame);
  PostWindowMessage(frame->handle, WM_COMMAND, 32771);
  const std::string csv = pc_.WorkDir() + "/dest.csv";
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(csv) == Sjis(kBoardCsv); })) << ReadBytes(csv);
  EXPECT_EQ(test::CloseAndWait(board, frame->handle), 0);
  // Standalone, the widths go to QorBord.ini in the Windows folder instead of a user's qor.ini.
  // The last of the seven columns stands for them all.
  EXPECT_NE(ReadBytes(pc_.WinDir() + "/QorBord.ini").find("BordPosi06=100\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qor
