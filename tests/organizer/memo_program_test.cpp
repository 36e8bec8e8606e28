// QorMemo started as its own process and driven from outside, connected and on its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "organizer/support/memo_test_files.h"
#include "platform/window_messages.h"
#include "platform/window_registry.h"
#include "support/file_bytes.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"

namespace qor {
namespace {

using test::Le16;
using test::Le32;
using test::ProgramSandbox;
using test::ReadBytes;
using test::WriteBytes;

constexpr int kRegister = 32772;
constexpr int kDelete = 32771;

constexpr char kTitleDialog[] =
    "{\"caption\":\"タイトルの入力\",\"text\":\"\",\"buttons\":\"dialog\",\"answer\":\"OK\"}\n";

std::string MemoSettings(int columns) {
  std::string widths;
  for (int i = 0; i < columns; ++i) widths += "TitlePosi0" + std::to_string(i) + "=100\r\n";
  return "[Memo]\r\nLeft=0\r\nTop=0\r\nRight=550\r\nBottom=450\r\n" + widths +
         "cxCur=200\r\ncxMin=0\r\n[Bar]\r\nToolBar=1\r\nToolBarArea=4\r\nStatusBar=1\r\n";
}

// The memo list with its registration second cleared: the clock runs on from QOR_NOW.
std::string ListWithoutSecond(const std::string& path) {
  std::string list = ReadBytes(path);
  if (list.size() >= 42) list.replace(40, 2, std::string(2, '\0'));
  return list;
}

// Starts the store, registers the (empty) text pane as a memo under the title the dialog
// is answered with, tries a delete with no memo chosen, and closes it.
void RegisterAndClose(const ProgramSandbox& pc, const std::string& line) {
  WriteBytes(pc.Answers(), "OK\n");
  auto process = pc.Start("QorMemo", line,
                          {"QOR_NOW=1743466530", "TZ=JST-9", "QOR_UI_ANSWERS=" + pc.Answers()});
  auto frame = test::WaitForFrame(*process, "QorMemo");
  ASSERT_TRUE(frame);
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, kRegister), 0);
  ASSERT_TRUE(test::WaitFor([&] { return ReadBytes(pc.UiLog()) == kTitleDialog; }))
      << ReadBytes(pc.UiLog());
  // Disabled while no memo is chosen: no question is asked.
  PostWindowMessage(frame->handle, WM_COMMAND, kDelete);
  ASSERT_EQ(test::QorwinPost(frame->handle, WM_SYSCOMMAND, SC_CLOSE), 0);
  EXPECT_TRUE(process->waitForFinished(15000));
  EXPECT_EQ(process->exitCode(), 0);
  EXPECT_EQ(ReadBytes(pc.UiLog()), kTitleDialog);
}

// Without arguments, and with a line cut short, the store runs on its own in the user's data
// folder: five columns, the first revision kept with its level entry, settings in QorMemo.ini.
TEST(MemoProgramTest, OnItsOwnTheMemoIsARevisionInTheDataFolder) {
  for (const std::string line : {"", "QorConnect 0 0"}) {
    SCOPED_TRACE(line);
    ProgramSandbox pc;
    RegisterAndClose(pc, line);
    const std::string folder = pc.DataHome() + "/moruka/memo";
    EXPECT_EQ(ListWithoutSecond(folder + "/memolst.qor"), test::MemoBytes(1, "", 1, {0, 15, 9, 1, 3, 125}));
    EXPECT_EQ(ReadBytes(folder + "/memonum.qor"), Le16({1}));
    EXPECT_EQ(ReadBytes(folder + "/mem0001.txt"), Le32(0));
    EXPECT_EQ(ReadBytes(folder + "/mem0001.lvl"), Le32(4) + Le32(0));
    EXPECT_EQ(ReadBytes(pc.WinDir() + "/QorMemo.ini"), MemoSettings(5));
    EXPECT_FALSE(std::filesystem::exists(pc.UserFolder() + "/memolst.qor"));
  }
}

// With QorConnect the memos and the window's keys are the user's: three columns, the text
// file holds the text alone.
TEST(MemoProgramTest, ConnectedTheMemoIsTheUsersWithThreeColumns) {
  ProgramSandbox pc;
  RegisterAndClose(pc, "QorConnect 0 0 " + pc.UserFolder() + " qor.ini yamada");
  const std::string folder = pc.UserFolder();
  EXPECT_EQ(ListWithoutSecond(folder + "/memolst.qor"), test::MemoBytes(1, "", 1, {0, 15, 9, 1, 3, 125}));
  EXPECT_EQ(ReadBytes(folder + "/mem0001.txt"), "");
  EXPECT_FALSE(std::filesystem::exists(folder + "/mem0001.lvl"));
  const std::string settings = MemoSettings(3);
  EXPECT_EQ(ReadBytes(folder + "/qor.ini"), settings.substr(0, settings.find("[Bar]")));
  EXPECT_FALSE(std::filesystem::exists(pc.DataHome()));
}

}  // namespace
}  // namespace qor
