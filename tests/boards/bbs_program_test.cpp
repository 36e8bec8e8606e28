// QorBbs started as its own process from a program folder whose post entry and composer are
// stand-ins that log their command lines, driven from outside with qorwin and posted commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "boards/bbs/board_viewer.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "boards/support/post_bytes.h"
#include "platform/cp932_codec.h"
#include "platform/window_messages.h"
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
using test::Bytes;
using test::Le16;
using test::ProgramSandbox;
using test::ReadBytes;
using test::WaitFor;
using test::WriteBytes;

constexpr int kNewPost = 32771, kUpdatePost = 32772, kNextUnread = 32774, kReadStatus = 32775,
              kMail = 32776;

std::string Sjis(const std::string& utf8) { return Cp932Codec::Encode(utf8).value(); }

std::string Post(int number, int author, const std::string& title) {
  return test::PostBytes(number, author, {30, 15, 9, 1, 2, 125, 6, 59, 0}, Sjis(title));
}

// The reader log entry of a user at the test moment, 2025-04-01 09:15:30 JST.
std::string ReaderEntry(int user) {
  return Bytes(32, {{0, Le16({user, 125})}, {4, std::string{'\x03', '\x01', '\x09', '\x0f', '\x1e'}}});
}

using test::UiLine;

class BbsProgramTest : public ::testing::Test {
 protected:
  BbsProgramTest() {
    test::App();
    fs::create_directories(bin_);
    fs::copy_file(std::string(QOR_BIN_DIR) + "/QorBbs", bin_ + "/QorBbs");
    for (const char* standIn : {"QorABbs", "QorMail"}) {
      fs::copy_file(QOR_TEST_BIN_DIR "/qor_viewer_standin", bin_ + "/" + standIn);
    }
    WriteBytes(pc_.NetDir() + "/regist.qor", test::PackedUser(1, "山田", "yamada") +
                                                  test::PackedUser(2, "鈴木", "suzuki") +
                                                  test::PackedUser(3, "佐藤", "sato"));
  }

  std::unique_ptr<QProcess> Start(const std::string& user, const std::string& login,
                                  std::vector<std::string> env = {}) {
    env.insert(env.end(), {"QOR_NOW=" + std::to_string(test::kTestMoment), "TZ=JST-9",
                           "QOR_TEST_VIEWER_LOG=" + StartLog(), "QOR_UI_ANSWERS=" + pc_.Answers()});
    return pc_.Start(bin_ + "/QorBbs", "QorConnect 0 0 " + pc_.NetDir() + "/" + user + " qor.ini " + login, env);
  }
  std::string Board(const std::string& name) const { return pc_.NetDir() + "/bbs/" + name; }
  std::string StartLog() const { return pc_.Root() + "/started.log"; }
  std::string Line(const char* program, WindowHandle frame, const std::string& fields) const {
    return std::string(program) + " QorConnect 0 " + std::to_string(frame) + " " + pc_.UserFolder() +
           " qor.ini " + fields + " yamada\n";
  }

  ProgramSandbox pc_;
  std::string bin_ = pc_.Root() + "/bin";
};

// 未読 shows the oldest unread post, then the next; the own post, read by its author alone,
// may be updated; the entry and the composer start with their lines, a running entry is not
// started twice; with nothing unread left the viewer says so.
TEST_F(BbsProgramTest, ReadsUnreadPostsAndStartsTheEntryAndTheComposer) {
  WriteBytes(Board("bbslst.qor"), Post(1, 2, "お知らせ") + Post(2, 1, "自分の掲示"));
  WriteBytes(pc_.Answers(), "OK\nOK\n");
  auto process = Start("001", "yamada", {"QOR_TEST_VIEWER_STAY=1"});
  auto frame = test::WaitForFrame(*process, "QorBbs");
  ASSERT_TRUE(frame);

  ASSERT_EQ(test::QorwinPost(frame->handle, WM_COMMAND, kNextUnread), 0);
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Board("bbs0001.chk")) == ReaderEntry(1); }));
  PostWindowMessage(frame->handle, WM_COMMAND, kReadStatus);
  const std::string status = UiLine("ＭＯＲＵＫＡ　掲示板管理", "", "dialog", "OK");
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(pc_.UiLog()) == status; })) << ReadBytes(pc_.UiLog());
  PostWindowMessage(frame->handle, WM_COMMAND, kMail);
  const std::string mail = Line("QorMail", frame->handle, "0 2") + "registered\n";
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(StartLog()) == mail; })) << ReadBytes(StartLog());

  PostWindowMessage(frame->handle, WM_COMMAND, kNextUnread);
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Board("bbs0002.chk")) == ReaderEntry(1); }));
  PostWindowMessage(frame->handle, WM_COMMAND, kUpdatePost);
  const std::string update = mail + Line("QorABbs", frame->handle, "0 1 2") + "registered\n";
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(StartLog()) == update; })) << ReadBytes(StartLog());
  // The running entry comes to the front instead of a second one.
  PostWindowMessage(frame->handle, WM_COMMAND, kNewPost);
  PostWindowMessage(frame->handle, WM_COMMAND, kNextUnread);
  const std::string none = status + UiLine("ＭＯＲＵＫＡ　掲示板", "掲示板に未読はありません", "OK", "OK");
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(pc_.UiLog()) == none; })) << ReadBytes(pc_.UiLog());
  EXPECT_EQ(ReadBytes(StartLog()), update);

  ReadMarkBitmap marks;
  marks.Set(1);
  marks.Set(2);
  EXPECT_EQ(ReadBytes(Board("chk0001.chk")), marks.Bytes());
  EXPECT_EQ(test::CloseAndWait(*process, frame->handle), 0);
  // Closing the viewer closes what it started; its column widths are kept.
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(StartLog()) == update + "close\nclose\n"; })) << ReadBytes(StartLog());
  const std::string settings = ReadBytes(pc_.UserFolder() + "/qor.ini");
  EXPECT_NE(settings.find("BbsPosi04=100\r\n"), std::string::npos) << settings;
}

// Two users' viewers read one post: its reader log lists both in the order of reading, each
// user's bitmap marks it, and the read-status rows show both times.
TEST_F(BbsProgramTest, TwoReadersInTwoProcesses) {
  WriteBytes(Board("bbslst.qor"), Post(1, 3, "全員へ"));
  auto first = Start("001", "yamada");
  auto firstFrame = test::WaitForFrame(*first, "QorBbs");
  auto second = Start("002", "suzuki");
  auto secondFrame = test::WaitForFrame(*second, "QorBbs");
  ASSERT_TRUE(firstFrame && secondFrame);

  PostWindowMessage(firstFrame->handle, WM_COMMAND, kNextUnread);
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Board("bbs0001.chk")) == ReaderEntry(1); }));
  PostWindowMessage(secondFrame->handle, WM_COMMAND, kNextUnread);
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Board("bbs0001.chk")) == ReaderEntry(1) + ReaderEntry(2); }))
      << ReadBytes(Board("bbs0001.chk")).size();
  ReadMarkBitmap marks;
  marks.Set(1);
  for (const char* user : {"001", "002"}) {
    EXPECT_EQ(ReadBytes(Board(std::string("chk0") + user + ".chk")), marks.Bytes()) << user;
  }
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"山田", "2025/04/01 09:15:30"}, {"鈴木", "2025/04/01 09:15:30"}, {"佐藤", "未読"}};
  EXPECT_EQ(ReadStatusRows(Board("bbs0001.chk"), pc_.NetDir() + "/regist.qor"), rows);
  EXPECT_EQ(test::CloseAndWait(*first, firstFrame->handle), 0);
  EXPECT_EQ(test::CloseAndWait(*second, secondFrame->handle), 0);
  EXPECT_FALSE(fs::exists(pc_.UiLog()));
}

}  // namespace
}  // namespace qor
