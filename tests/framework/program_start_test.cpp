// The program files started as separate processes and driven from outside.
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <filesystem>

#include "framework/command_ids.h"
#include "support/program_sandbox.h"
#include "platform/paths.h"
#include "platform/window_messages.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"

namespace {

using qor::test::ProgramSandbox;
using qor::test::ReadBytes;
using qor::test::WriteBytes;

std::string Line(const ProgramSandbox& pc, const std::string& fields = "") {
  return "QorConnect 0 0 " + pc.UserFolder() + " qor.ini " + fields + "yamada";
}

std::string Placement(const std::string& section, int left, int top, int right, int bottom) {
  return "[" + section + "]\r\nLeft=" + std::to_string(left) + "\r\nTop=" + std::to_string(top) +
         "\r\nRight=" + std::to_string(right) + "\r\nBottom=" + std::to_string(bottom) + "\r\n";
}

// Without the keyword a child ends at once: exit code 0, no frame, no file anywhere.
TEST(ProgramStartTest, ChildWithoutKeywordEndsSilently) {
  ProgramSandbox pc;
  for (const char* program : {"QorBbs", "QorMail", "QorSList", "QorRMsg", "QorTel", "QorCale"}) {
    for (std::string line : {std::string(), "qorconnect 0 0 " + pc.UserFolder() + " qor.ini yamada",
                             "0 0 " + pc.UserFolder() + " qor.ini yamada"}) {
      auto process = pc.Start(program, line);
      const int pid = static_cast<int>(process->processId());
      bool framed = false;
      while (!process->waitForFinished(10)) {
        framed = framed || !qor::test::FramesOf(pid).empty();
        if (process->state() == QProcess::NotRunning) break;
      }
      EXPECT_FALSE(framed) << program << " / " << line;
      EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(process->exitCode(), 0) << program;
    }
  }
  // The strict programs also refuse a line cut short after MainWindow.
  for (const char* program : {"QorBbs", "QorSList", "QorRMsg"}) {
    auto process = pc.Start(program, "QorConnect 123");
    ASSERT_TRUE(process->waitForFinished(10000)) << program;
    EXPECT_EQ(process->exitCode(), 0);
  }
  EXPECT_EQ(pc.Files(), std::vector<std::string>());
}

// A line whose UserFolder or IniName is not what a starter of the suite passes ends the
// program at once with nothing written, whatever its form of the line.
TEST(ProgramStartTest, ForeignPathsOnTheCommandLineEndTheProgramWritingNothing) {
  ProgramSandbox pc;
  const struct {
    const char* program;
    std::string line;
  } cases[] = {
      {"QorBbs", "QorConnect 0 0 net/001 qor.ini yamada"},
      {"QorMail", "QorConnect 0 0 " + pc.NetDir() + " qor.ini 0 0 yamada"},
      {"QorBord", "QorConnect 0 0 " + pc.UserFolder() + " ../qor.ini yamada"},
      {"QorMemo", "QorConnect 0 0 " + pc.UserFolder() + " " + pc.Root() + "/qor.ini yamada"},
      {"QorMain", "../qor.ini"},
  };
  for (const auto& c : cases) {
    auto process = pc.Start(c.program, c.line);
    const int pid = static_cast<int>(process->processId());
    bool framed = false;
    for (int wait = 0; wait < 500 && !process->waitForFinished(10); ++wait) {
      framed = framed || !qor::test::FramesOf(pid).empty();
    }
    EXPECT_FALSE(framed) << c.program;
    ASSERT_EQ(process->state(), QProcess::NotRunning) << c.program;
    EXPECT_EQ(process->exitCode(), 0) << c.program;
  }
  EXPECT_EQ(pc.Files(), std::vector<std::string>());
}

struct PlacedProgram {
  const char* program;
  const char* fields;
  const char* section;
  const char* after = "";  // what the view stores in the same section when it is destroyed
};
constexpr PlacedProgram kPlaced[] = {
    {"QorBbs", "", "Bbs", "BbsPosi00=100\r\nBbsPosi01=100\r\nBbsPosi02=100\r\nBbsPosi03=100\r\nBbsPosi04=100\r\n"},
    {"QorMail", "0 0 ", "Mail"}, {"QorMsg", "0 ", "Msg"},
    {"QorRList", "", "RcvList",
     "RcvListPosi00=100\r\nRcvListPosi01=100\r\nRcvListPosi02=100\r\nRcvListPosi03=100\r\n"
     "RcvListPosi04=100\r\n"},
};

// First start at (0, 0) with 550 x 450; closing by SC_CLOSE from outside stores the rectangle
// in the program's section of the user settings and the bar state in <Program>.ini.
TEST(ProgramStartTest, FirstStartStoresTheDefaultPlacement) {
  for (const PlacedProgram& p : kPlaced) {
    ProgramSandbox pc;
    auto process = pc.Start(p.program, Line(pc, p.fields));
    auto frame = qor::test::WaitForFrame(*process, p.program);
    ASSERT_TRUE(frame) << p.program;
    EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0) << p.program;
    EXPECT_EQ(ReadBytes(pc.UserFolder() + "/qor.ini"), Placement(p.section, 0, 0, 550, 450) + p.after)
        << p.program;
    EXPECT_EQ(ReadBytes(pc.WinDir() + "/" + p.program + ".ini"),
              "[Bar]\r\nToolBar=1\r\nToolBarArea=4\r\nStatusBar=1\r\n");
    EXPECT_EQ(pc.Files(), (std::vector<std::string>{"net/001/qor.ini", "win/" + std::string(p.program) + ".ini"}));
  }
}

// A stored rectangle is where the program reopens, also when it was shown minimised or
// maximised: closing writes back the same normal rectangle, in place (the calendar's own
// keys of its panes and view after it).
TEST(ProgramStartTest, ReopensAtTheStoredRectangle) {
  ProgramSandbox pc;
  const std::string settings = pc.UserFolder() + "/qor.ini";
  const std::string stored = "[Environment]\r\nMailCheckSec=20\r\n" + Placement("Cale", 30, 40, 630, 540);
  const std::string calendarKeys =
      "CalePosi00=100\r\nCalePosi01=100\r\nCalePosi02=100\r\ncyCur=200\r\ncyMin=0\r\n"
      "[Calendar]\r\nDayCount=-1\r\nType=31\r\n";
  for (const char* show : {"10", "6", "3"}) {
    WriteBytes(settings, stored);
    auto process = pc.Start("QorCale", Line(pc), {std::string("QOR_SHOW=") + show});
    auto frame = qor::test::WaitForFrame(*process, "QorCale");
    ASSERT_TRUE(frame) << show;
    EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0);
    EXPECT_EQ(ReadBytes(settings), stored + calendarKeys) << "QOR_SHOW=" << show;
  }
}

// The fixed-size frames and the default-position frames store no rectangle; a line that left
// UserFolder unset writes nothing relative to the current folder.
TEST(ProgramStartTest, FramesThatStoreNoRectangle) {
  struct Case {
    const char* program;
    std::string line;
  };
  ProgramSandbox pc;
  const Case cases[] = {{"QorTel", Line(pc, "0 ")},        {"QorIBord", Line(pc, "001 20240101 ")},
                        {"QorABbs", Line(pc, "0 0 0 ")},   {"QorISche", Line(pc, "20240101 0 0 ")},
                        {"QorCale", "QorConnect 0 0"},     {"QorMsg", "QorConnect 0 0 "}};
  for (const Case& c : cases) {
    auto process = pc.Start(c.program, c.line);
    auto frame = qor::test::WaitForFrame(*process, c.program);
    ASSERT_TRUE(frame) << c.program;
    EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0) << c.program;
    EXPECT_FALSE(qor::FileExists(pc.UserFolder() + "/qor.ini")) << c.program;
  }
  for (const std::string& file : pc.Files()) EXPECT_EQ(file.rfind("win/", 0), 0u) << file;
}

// The about command reaches a running program as WM_COMMAND 57664 and opens the about box
// with the program's caption; the print set-up is command 57606. Scripted answers close them.
TEST(ProgramStartTest, StandardCommandsFromOutside) {
  ProgramSandbox pc;
  WriteBytes(pc.Answers(), "OK\nCancel\n");
  auto process = pc.Start("QorBbs", Line(pc), {"QOR_UI_ANSWERS=" + pc.Answers()});
  auto frame = qor::test::WaitForFrame(*process, "QorBbs");
  ASSERT_TRUE(frame);
  qor::PostWindowMessage(frame->handle, qor::WM_COMMAND, qor::kIdAppAbout);
  const std::string about =
      "{\"caption\":\"ＭＯＲＵＫＡ　掲示板　ﾊﾞｰｼﾞｮﾝ情報\",\"text\":\"\",\"buttons\":\"dialog\","
      "\"answer\":\"OK\"}\n";
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(pc.UiLog()) == about; })) << ReadBytes(pc.UiLog());
  qor::PostWindowMessage(frame->handle, qor::WM_COMMAND, qor::kIdFilePrintSetup);
  // Without any printer the user is told so instead of an empty set-up.
  const std::string setup =
      QPrinterInfo::availablePrinters().isEmpty()
          ? "{\"caption\":\"ＭＯＲＵＫＡ　掲示板\",\"text\":\"プリンタがインストールされていません。\","
            "\"buttons\":\"OK\",\"answer\":\"OK\"}\n"
          : "{\"caption\":\"ﾌﾟﾘﾝﾀの設定\",\"text\":\"\",\"buttons\":\"dialog\",\"answer\":\"Cancel\"}\n";
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(pc.UiLog()) == about + setup; }))
      << ReadBytes(pc.UiLog());
  EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0);
}

// The print support library comes with the first print set-up, not with the start; a program
// folder without the print module starts as well and tells that there is no printer.
TEST(ProgramStartTest, ThePrintLibraryLoadsWithTheFirstPrintSetUp) {
  for (const bool withModule : {true, false}) {
    ProgramSandbox pc;
    const std::filesystem::path prog = pc.Root() + "/prog";
    std::filesystem::create_directories(prog);
    std::filesystem::copy_file(QOR_BIN_DIR "/QorBbs", prog / "QorBbs");
    if (withModule) std::filesystem::copy_file(QOR_BIN_DIR "/libqor_print.so", prog / "libqor_print.so");
    WriteBytes(pc.Answers(), "Cancel\n");
    auto process = pc.Start(prog / "QorBbs", Line(pc), {"QOR_UI_ANSWERS=" + pc.Answers()});
    auto frame = qor::test::WaitForFrame(*process, "QorBbs");
    ASSERT_TRUE(frame) << withModule;
    auto mapped = [&](const char* library) {
      return qor::test::MapsLibrary(static_cast<int>(process->processId()), library);
    };
    EXPECT_FALSE(mapped("libQt6PrintSupport"));
    EXPECT_FALSE(mapped("libqor_print.so"));
    qor::PostWindowMessage(frame->handle, qor::WM_COMMAND, qor::kIdFilePrintSetup);
    const std::string told =
        withModule && !QPrinterInfo::availablePrinters().isEmpty()
            ? "{\"caption\":\"ﾌﾟﾘﾝﾀの設定\",\"text\":\"\",\"buttons\":\"dialog\",\"answer\":\"Cancel\"}\n"
            : "{\"caption\":\"ＭＯＲＵＫＡ　掲示板\",\"text\":\"プリンタがインストールされていません。\","
              "\"buttons\":\"OK\",\"answer\":\"OK\"}\n";
    EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(pc.UiLog()) == told; })) << ReadBytes(pc.UiLog());
    EXPECT_EQ(mapped("libqor_print.so"), withModule);
    EXPECT_EQ(mapped("libQt6PrintSupport"), withModule);
    EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0);
  }
}

// The standalone programs run in their program folder without arguments, with their settings
// in <Program>.ini of the machine settings (the board's column widths beside its placement;
// the memo store's own keys: memo_program_test).
TEST(ProgramStartTest, StandaloneProgramsRunWithoutArguments) {
  const struct {
    const char* program;
    std::string view;
  } cases[] = {
      {"QorBord", "BordPosi00=100\r\nBordPosi01=100\r\nBordPosi02=100\r\nBordPosi03=100\r\n"
                  "BordPosi04=100\r\nBordPosi05=100\r\nBordPosi06=100\r\n"},
  };
  for (const auto& [program, view] : cases) {
    ProgramSandbox pc;
    auto process = pc.Start(program, "");
    auto frame = qor::test::WaitForFrame(*process, program);
    ASSERT_TRUE(frame) << program;
    EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0);
    const std::string section = std::string(program).substr(3);
    EXPECT_EQ(ReadBytes(pc.WinDir() + "/" + program + ".ini"),
              Placement(section, 0, 0, 550, 450) + view +
                  "[Bar]\r\nToolBar=1\r\nToolBarArea=4\r\nStatusBar=1\r\n");
  }
}

// The updater given a settings name with a folder in it ends at once with 0, starts nothing
// and leaves no file.
TEST(ProgramStartTest, UpdaterGivenASettingsPathEndsAtOnce) {
  ProgramSandbox pc;
  auto updater = pc.Start("Qor", "../qor.ini");
  ASSERT_TRUE(updater->waitForFinished(10000));
  EXPECT_EQ(updater->exitCode(), 0);
  EXPECT_EQ(pc.Files(), std::vector<std::string>());
}

}  // namespace
