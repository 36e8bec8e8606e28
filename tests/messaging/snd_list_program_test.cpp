// QorSList started as its own process with its QorConnect line and driven from outside with
// qorwin; its boxes answered from QOR_UI_ANSWERS and read back from QOR_UI_LOG.
#include <gtest/gtest.h>

#include "messaging/support/item_bytes.h"
#include "platform/window_messages.h"
#include "support/file_bytes.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"

namespace {

using qor::test::ReadBytes;
using qor::test::WriteBytes;

// A list of the wrong length is told once for each change of the file: at the start, and
// after WM_RELOAD_SENT once the file changed, not again for the same file; closing keeps the
// column widths in section SndList.
TEST(SndListProgramTest, ReloadsOnWmReloadSentAndTellsABadLengthOncePerChange) {
  qor::test::ProgramSandbox pc;
  const std::string list = pc.UserFolder() + "/sndlst.qor";
  WriteBytes(list, std::string(300, 'x'));
  WriteBytes(pc.Answers(), "OK\nOK\n");
  auto process = pc.Start("QorSList", "QorConnect 0 0 " + pc.UserFolder() + " qor.ini login1",
                          {"QOR_UI_ANSWERS=" + pc.Answers()});
  auto frame = qor::test::WaitForFrame(*process, "QorSList");
  ASSERT_TRUE(frame);
  const std::string bad = "{\"caption\":\"ＭＯＲＵＫＡ　送信簿\",\"text\":\"" + list +
                          "ファイルの形式が違います\",\"buttons\":\"OK\",\"answer\":\"OK\"}\n";
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(pc.UiLog()) == bad; })) << ReadBytes(pc.UiLog());

  const std::string good = qor::test::ItemBytes{0, 2, 2, 2, "user", 1, 21, "title"}.Bytes();
  WriteBytes(list, good);
  ASSERT_EQ(qor::test::QorwinPost(frame->handle, qor::WM_RELOAD_SENT, 0), 0);
  WriteBytes(list, good + "x");
  ASSERT_EQ(qor::test::QorwinPost(frame->handle, qor::WM_RELOAD_SENT, 0), 0);
  EXPECT_TRUE(qor::test::WaitFor([&] { return ReadBytes(pc.UiLog()) == bad + bad; })) << ReadBytes(pc.UiLog());
  ASSERT_EQ(qor::test::QorwinPost(frame->handle, qor::WM_RELOAD_SENT, 0), 0);
  EXPECT_EQ(qor::test::CloseAndWait(*process, frame->handle), 0);
  EXPECT_EQ(ReadBytes(pc.UiLog()), bad + bad);
  EXPECT_EQ(ReadBytes(list), good + "x");
  const std::string settings = ReadBytes(pc.UserFolder() + "/qor.ini");
  for (const char* key : {"SndListPosi00=100\r\n", "SndListPosi04=100\r\n"}) {
    EXPECT_NE(settings.find(key), std::string::npos) << settings;
  }
}

}  // namespace
