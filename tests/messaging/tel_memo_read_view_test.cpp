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
#include "support/test_context.h"

namespace qor {
namespace {

using test::FindControl;
using test::Shifted;
using test::MemoBytes;
using test::WriteBytes;
using View = CQorTelMemoReadView;

// One viewer's frame with its form, initially updated.
struct Viewer {
  // The initial update runs inside this constructor, so a message box it raises appears before the
  // constructor returns. A test that wants to see such a box must create its MessageCapture before
  // the Viewer.
  Viewer(const char* program, const ConnectArgs& args)
      : context(program, args), doc(context), frame(*FindProgram(program), args.UserSettingsPath()) {
    EXPECT_TRUE(frame.Create());
    auto* view = new View(&frame, &doc);
    frame.SetView(view);
    view->OnInitialUpdate();
  }
  template <class T>
  T* Control(int id) { return FindControl<T>(frame, id); }

  // The declaration order is the construction order: the doc is built from the context.
  // Destruction runs backwards, so the frame goes while the doc its view was given still exists.
  test::TestContext context;
  CQorTelMemoReadDoc doc;
  CQorFrame frame;
};

class TelMemoReadViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs the application object before the first widget is constructed, so this comes ahead
    // of any Viewer.
    test::App();
    args_.userFolder = folder_.Path() + "/";
    args_.iniName = "qor.ini";
    args_.loginName = "yamada";
  }

  // Opens the program's form and checks what it shows; the request's button alone is marked.
  void Expect(const char* program, int request, const std::string& peer, const std::string& body) {
    Viewer viewer(program, args_);
    EXPECT_EQ(viewer.Control<QLabel>(View::kWrittenTime)->text(), "2024/06/15 09:30");
    EXPECT_EQ(viewer.Control<QLineEdit>(View::kCaller)->text(), "sato");
    EXPECT_EQ(viewer.Control<QLineEdit>(View::kTelNumber)->text(), "03-1234-5678");
    EXPECT_EQ(viewer.Control<QLabel>(View::kPeerName)->text().toStdString(), peer);
    EXPECT_EQ(viewer.Control<QPlainTextEdit>(View::kMemoText)->toPlainText().toStdString(), body);
    // The buttons 1126 to 1128 stand for requests 1 to 3: request 2 marks 1125 + 2 = 1127. Request
    // 0 gives 1125, which is none of them, so all three must be unmarked.
    for (int id : {1126, 1127, 1128}) {
      EXPECT_EQ(viewer.Control<QRadioButton>(id)->isChecked(), id == 1125 + request)
          << program << " request " << request << " button " << id;
    }
  }

  test::TempFolder folder_;
  ConnectArgs args_;
};

TEST_F(TelMemoReadViewTest, EachSideShowsItsMemoWithTheRequestMarked) {
  WriteBytes(folder_ / "rcv0009.txt", Shifted("received\r\n"));
  WriteBytes(folder_ / "snd0004.txt", Shifted("sent\r\n"));
  // Both lists hold the same record with A 4 and B 9. The received side must find it by 9 and the
  // sent side by 4, so a viewer searching by the other number finds nothing. Request 7 has no
  // button and is expected to look like request 0.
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
  // No list is written, only a body numbered 0. A viewer that went on with the empty record's
  // number would show "stray".
  WriteBytes(folder_ / "rcv0000.txt", Shifted("stray\r\n"));
  test::MessageCapture boxes;
  Viewer viewer("QorRTel", args_);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{View::kGoneText});
  EXPECT_EQ(viewer.Control<QLabel>(View::kWrittenTime)->text(), "");
  EXPECT_EQ(viewer.Control<QPlainTextEdit>(View::kMemoText)->toPlainText(), "");
  // The close may come through the event loop after the constructor has returned, so it is waited
  // for.
  EXPECT_TRUE(test::WaitFor([&] { return viewer.frame.IsClosed(); }));
}

// A list of the wrong length: its message, then the empty form stays open.
TEST_F(TelMemoReadViewTest, ABrokenListIsToldAndTheEmptyFormStays) {
  // 300 bytes are one record of 256 and 44 left over, so the length is no multiple of the record
  // size.
  WriteBytes(folder_ / "rcvlst.qor", std::string(300, '\0'));
  WriteBytes(folder_ / "rcv0000.txt", Shifted("stray\r\n"));
  test::MessageCapture boxes;
  Viewer viewer("QorRTel", args_);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{folder_ / "rcvlst.qor" + "ファイルの形式が違います"});
  EXPECT_EQ(viewer.Control<QLabel>(View::kWrittenTime)->text(), "0000/00/00 00:00");
  EXPECT_EQ(viewer.Control<QLineEdit>(View::kCaller)->text(), "");
  EXPECT_EQ(viewer.Control<QPlainTextEdit>(View::kMemoText)->toPlainText(), "");
  for (int id : {1126, 1127, 1128}) EXPECT_FALSE(viewer.Control<QRadioButton>(id)->isChecked());
  // Pending events run first, so that a close already queued would take effect before the frame is
  // checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(viewer.frame.IsClosed());
}

}  // namespace
}  // namespace qor
