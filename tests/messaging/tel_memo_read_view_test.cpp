// The memo viewers' form in this process: the texts and the marked request of one memo
// on each side.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "framework/program_table.h"
#include "framework/widgets/qor_frame.h"
#include "messaging/support/memo_bytes.h"
#include "messaging/support/mail_test_support.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_view.h"
#include "support/control_lookup.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::FindControl;
using test::Shifted;
using test::MemoBytes;
using test::WriteBytes;
using View = CQorTelMemoReadView;

class TelMemoReadViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    args_.userFolder = folder_.Path() + "/";
    args_.iniName = "qor.ini";
    args_.loginName = "yamada";
  }

  // Opens the program's form and checks what it shows; the request's button alone is marked.
  void Expect(const char* program, int request, const std::string& peer, const std::string& body) {
    CQorTelMemoReadDoc doc(*FindProgram(program), args_);
    CQorFrame frame(*FindProgram(program), args_.UserSettingsPath());
    ASSERT_TRUE(frame.Create());
    auto* view = new View(&frame, &doc);
    frame.SetView(view);
    view->OnInitialUpdate();
    EXPECT_EQ(FindControl<QLabel>(frame, View::kWrittenTime)->text(), "2024/06/15 09:30");
    EXPECT_EQ(FindControl<QLineEdit>(frame, View::kCaller)->text(), "sato");
    EXPECT_EQ(FindControl<QLineEdit>(frame, View::kTelNumber)->text(), "03-1234-5678");
    EXPECT_EQ(FindControl<QLabel>(frame, View::kPeerName)->text().toStdString(), peer);
    EXPECT_EQ(FindControl<QPlainTextEdit>(frame, View::kMemoText)->toPlainText().toStdString(), body);
    for (int id : {1126, 1127, 1128}) {
      EXPECT_EQ(FindControl<QRadioButton>(frame, id)->isChecked(), id == 1125 + request)
          << program << " request " << request << " button " << id;
    }
  }

  test::TempFolder folder_;
  ConnectArgs args_;
};

TEST_F(TelMemoReadViewTest, EachSideShowsItsMemoWithTheRequestMarked) {
  WriteBytes(folder_ / "rcv0009.txt", Shifted("received\r\n"));
  WriteBytes(folder_ / "snd0004.txt", Shifted("sent\r\n"));
  for (int request : {0, 1, 2, 3, 7}) {
    WriteBytes(folder_ / "rcvlst.qor", MemoBytes(4, 9, request));
    WriteBytes(folder_ / "sndlst.qor", MemoBytes(4, 9, request));
    args_.receivedNumber = 9;
    args_.sentNumber = 4;
    Expect("QorRTel", request == 7 ? 0 : request, "uketsuke", "received\n");
    Expect("QorSTel", request == 7 ? 0 : request, "uketsuke様へ", "sent\n");
  }
}

// A memo that is gone shows nothing of the empty record: the viewer says so and closes.
TEST_F(TelMemoReadViewTest, AGoneMemoIsToldAndNotShown) {
  WriteBytes(folder_ / "rcv0000.txt", Shifted("stray\r\n"));
  test::MessageCapture boxes;
  CQorTelMemoReadDoc doc(*FindProgram("QorRTel"), args_);
  CQorFrame frame(*FindProgram("QorRTel"), args_.UserSettingsPath());
  ASSERT_TRUE(frame.Create());
  auto* view = new View(&frame, &doc);
  frame.SetView(view);
  view->OnInitialUpdate();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{View::kGoneText});
  EXPECT_EQ(FindControl<QLabel>(frame, View::kWrittenTime)->text(), "");
  EXPECT_EQ(FindControl<QPlainTextEdit>(frame, View::kMemoText)->toPlainText(), "");
  EXPECT_TRUE(test::WaitFor([&] { return frame.IsClosed(); }));
}

// A list of the wrong length: its message, then the empty form stays open.
TEST_F(TelMemoReadViewTest, ABrokenListIsToldAndTheEmptyFormStays) {
  WriteBytes(folder_ / "rcvlst.qor", std::string(300, '\0'));
  WriteBytes(folder_ / "rcv0000.txt", Shifted("stray\r\n"));
  test::MessageCapture boxes;
  CQorTelMemoReadDoc doc(*FindProgram("QorRTel"), args_);
  CQorFrame frame(*FindProgram("QorRTel"), args_.UserSettingsPath());
  ASSERT_TRUE(frame.Create());
  auto* view = new View(&frame, &doc);
  frame.SetView(view);
  view->OnInitialUpdate();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{folder_ / "rcvlst.qor" + "ファイルの形式が違います"});
  EXPECT_EQ(FindControl<QLabel>(frame, View::kWrittenTime)->text(), "0000/00/00 00:00");
  EXPECT_EQ(FindControl<QLineEdit>(frame, View::kCaller)->text(), "");
  EXPECT_EQ(FindControl<QPlainTextEdit>(frame, View::kMemoText)->toPlainText(), "");
  for (int id : {1126, 1127, 1128}) EXPECT_FALSE(FindControl<QRadioButton>(frame, id)->isChecked());
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame.IsClosed());
}

}  // namespace
}  // namespace qor
