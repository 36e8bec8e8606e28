// QorABbs started as its own process from its QorConnect line and driven from outside: an
// update of the own post, with the empty-body question answered from a file.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "platform/window_registry.h"
#include "support/file_bytes.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"
#include "support/record_bytes.h"
#include "support/user_records.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::ListFolder;
using test::ReadBytes;
using test::ShiftedBytes;
using test::WriteBytes;

constexpr int kRegisterPost = 32771;

std::string LogLine(const std::string& answer) {
  return "{\"caption\":\"ＭＯＲＵＫＡ　掲示板登録\",\"text\":\"本文が無いまま登録しますか？\","
         "\"buttons\":\"OKCancel\",\"answer\":\"" + answer + "\"}\n";
}

// A frame of this test process under a program's class, keeping what it receives.
struct StandInFrame {
  explicit StandInFrame(const char* className) : registration(className) {
    QObject::connect(&registration, &WindowRegistration::messageReceived,
                     [this](quint32 message, qint64, qint64) { received.push_back(message); });
  }
  WindowRegistration registration;
  std::vector<quint32> received;
};

// Yamada's important post 3 on board 4, without a body, expired on 1998-12-31: 登録 from
// outside asks about the empty body; Cancel keeps the window, OK writes the post back as
// the form showed it (the past expiry and the type included), tells the viewer that started
// it and ends.
TEST(PostEntryProgramTest, AnUpdateDrivenFromOutsideAsksWritesTellsTheViewerAndEnds) {
  test::App();
  test::ProgramSandbox pc;
  WriteBytes(pc.NetDir() + "/regist.qor", test::PackedUser(1, "Yamada", "yamada"));
  WriteBytes(pc.Answers(), "Cancel\nOK\n");
  const std::string board = pc.NetDir() + "/bbs/004/";
  std::filesystem::create_directories(board);
  WriteBytes(pc.NetDir() + "/bbs/bbsttl.qor", Bytes(256, {{36, Le16({4, 4})}, {76, "news"}}));
  const std::string post = Bytes(256, {{1, "\x03\x03"}, {12, Le16({1})}, {14, "Yamada"},
                                       {36, Le16({3, 3})}, {40, Le16({30, 15, 9, 1, 3, 125, 2, 90})},
                                       {76, ShiftedBytes("plan")},
                                       {170, Le16({0, 0, 0, 31, 11, 1998})}});
  WriteBytes(board + "bbslst.qor", post);

  StandInFrame main("QorMain"), viewer("QorBbs");
  ASSERT_TRUE(viewer.registration.IsRegistered());
  auto process = pc.Start("QorABbs",
                          "QorConnect " + std::to_string(main.registration.Handle()) + " " +
                              std::to_string(viewer.registration.Handle()) + " " +
                              pc.UserFolder() + " qor.ini 4 1 3 yamada",
                          {"QOR_NOW=1743466530", "TZ=JST-9", "QOR_UI_ANSWERS=" + pc.Answers(),
                           "QOR_UI_LOG=" + pc.UiLog()});
  auto frame = test::WaitForFrame(*process, "QorABbs");
  ASSERT_TRUE(frame);

  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, kRegisterPost), 0);
  ASSERT_TRUE(test::WaitFor([&] { return ReadBytes(pc.UiLog()) == LogLine("Cancel"); }))
      << ReadBytes(pc.UiLog());
  EXPECT_FALSE(test::FramesOf(static_cast<int>(process->processId())).empty());
  EXPECT_EQ(ReadBytes(board + "bbslst.qor"), post);

  PostWindowMessage(frame->handle, WM_COMMAND, kRegisterPost);
  ASSERT_TRUE(process->waitForFinished(15000)) << ReadBytes(pc.UiLog());
  EXPECT_EQ(process->exitCode(), 0);
  EXPECT_EQ(ReadBytes(pc.UiLog()), LogLine("Cancel") + LogLine("OK"));
  EXPECT_TRUE(test::WaitFor([&] { return viewer.received == std::vector<quint32>{WM_RELOAD_POST}; }));
  EXPECT_TRUE(main.received.empty());
  EXPECT_EQ(ReadBytes(board + "bbslst.qor"), post);
  EXPECT_EQ(ListFolder(board), std::vector<std::string>{"bbslst.qor"});
  // The window keeps no rectangle.
  EXPECT_FALSE(test::Exists(pc.UserFolder() + "/qor.ini"));
}

}  // namespace
}  // namespace qor
