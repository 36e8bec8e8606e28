// The chat window's panes in-process: what the conversation field shows and when, the input
// field's Enter, the participant list, the QorMsg line, the pane widths and printing.
#include <QApplication>
#include <QKeyEvent>
#include <QPdfWriter>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>

#include "boards/chat/widgets/chat_input_edit.h"
#include "boards/chat/widgets/chat_splitter.h"
#include "boards/chat/widgets/chat_view.h"
#include "framework/widgets/print_line_metrics.h"
#include "boards/chat/widgets/chatuser_view.h"
#include "boards/chat/widgets/handle_name_dialog.h"
#include "boards/chat/widgets/qor_chat_doc.h"
#include "framework/print_layout.h"
#include "boards/chat/widgets/participant_list_box.h"
#include "platform/network_folder.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::ReadBytes;
using test::WriteBytes;

ChatParticipant Participant(const std::string& handle, int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", number);
  return {handle, text, static_cast<int16_t>(number)};
}

// Yamada (001) in the room with a window of her own; others talk through the model.
class ChatViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    SetNetworkFolder(net_.Path());
    args_.mainWindow = 5;
    args_.userFolder = net_.Path() + "/001/";
    args_.iniName = "qor.ini";
    args_.loginName = "yamada";
    args_.userNumberText = "001";
    args_.chatFolder = net_.Path() + "/cha/";
    ASSERT_TRUE(ChatRoom::CreateFolder(args_.chatFolder));
    test::WriteBytes(args_.userFolder + "qor.ini", "");
  }
  void TearDown() override { SetNetworkFolder(""); }

  std::unique_ptr<CQorChatDoc> Document() {
    auto room = std::make_unique<ChatRoom>(args_.chatFolder, Participant("Yamada", 1));
    room->Enter();
    return std::make_unique<CQorChatDoc>(context_, std::move(room));
  }
  ChatRoom Other(const std::string& handle, int number) const {
    return ChatRoom(args_.chatFolder, Participant(handle, number));
  }
  std::string Shown(const CChatView& view) const {
    return view.Conversation()->toPlainText().toStdString();
  }

  test::TempFolder net_;
  ConnectArgs args_;
  UserRecord own_;
  ProgramContext context_{*FindProgram("QorChat"), args_, own_};
};

// The first in the room sees only her entry line; the period's ticks bring others' lines;
// a field of more than 100 lines first loses its first 51.
TEST_F(ChatViewTest, TheConversationShowsTheRoomFromTheStartAndKeepsItsLastLines) {
  auto document = Document();
  CChatView view(nullptr, document.get(), args_.UserSettingsPath(), "");
  view.OnInitialUpdate();
  EXPECT_EQ(Shown(view), "Yamadaさんが入ってきたよ～。\n");
  ChatRoom suzuki = Other("Suzuki", 2);
  suzuki.Send("line 1");
  view.OnTimer();  // the first tick of period 1 reads nothing
  EXPECT_EQ(Shown(view), "Yamadaさんが入ってきたよ～。\n");
  view.OnTimer();
  EXPECT_EQ(Shown(view), "Yamadaさんが入ってきたよ～。\nSuzuki>line 1\n");

  for (int i = 2; i <= 100; ++i) suzuki.Send("line " + std::to_string(i));
  view.ReadNewText();
  EXPECT_EQ(view.Conversation()->blockCount(), 102);  // 101 lines and the empty last one
  suzuki.Send("line 101");
  view.ReadNewText();
  std::string expected;
  for (int i = 51; i <= 101; ++i) expected += "Suzuki>line " + std::to_string(i) + "\n";
  EXPECT_EQ(Shown(view), expected);
  view.OnDestroyView();
}

// Entering a long conversation shows its last 100 lines, the own entry line the last; the
// field is then trimmed as ever.
TEST_F(ChatViewTest, EnteringALongConversationShowsItsLastLines) {
  ChatRoom suzuki = Other("Suzuki", 2);
  for (int i = 1; i <= 500; ++i) suzuki.Send("line " + std::to_string(i));
  auto document = Document();
  CChatView view(nullptr, document.get(), args_.UserSettingsPath(), "");
  view.OnInitialUpdate();
  std::string expected;
  for (int i = 402; i <= 500; ++i) expected += "Suzuki>line " + std::to_string(i) + "\n";
  EXPECT_EQ(Shown(view), expected + "Yamadaさんが入ってきたよ～。\n");
  suzuki.Send("line 501");
  view.ReadNewText();
  expected.clear();
  for (int i = 453; i <= 501; ++i) {
    expected += i == 501 ? "Yamadaさんが入ってきたよ～。\n" : "";
    expected += "Suzuki>line " + std::to_string(i) + "\n";
  }
  EXPECT_EQ(Shown(view), expected);
  view.OnDestroyView();
}

// ChatCheckSec 0: the text of the start only, whatever the ticks.
TEST_F(ChatViewTest, APeriodOfZeroShowsOnlyTheTextAtTheStart) {
  WriteBytes(args_.userFolder + "qor.ini", "[Environment]\r\nChatCheckSec=0\r\n");
  Other("Suzuki", 2).Send("before");
  auto document = Document();
  CChatView view(nullptr, document.get(), args_.UserSettingsPath(), "");
  view.OnInitialUpdate();
  Other("Suzuki", 2).Send("after");
  for (int tick = 0; tick < 5; ++tick) view.OnTimer();
  EXPECT_EQ(Shown(view), "Suzuki>before\nYamadaさんが入ってきたよ～。\n");
  view.OnDestroyView();
}

// Enter in the input field sends its text and empties it; Enter in an empty field writes
// nothing.
TEST_F(ChatViewTest, EnterSendsTheInputAndAnEmptyInputWritesNothing) {
  auto document = Document();
  CChatView view(nullptr, document.get(), args_.UserSettingsPath(), "");
  view.OnInitialUpdate();
  const std::string chat = args_.chatFolder + "CHAT.QOR";
  const std::string before = ReadBytes(chat);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(view.Input(), &enter);
  EXPECT_EQ(ReadBytes(chat), before);
  view.Input()->setPlainText("hello\npasted");
  QApplication::sendEvent(view.Input(), &enter);
  EXPECT_EQ(view.Input()->toPlainText(), "");
  EXPECT_EQ(ReadBytes(chat), before + test::ShiftedBytes("Yamada>hello\r\npasted\r\n"));
  view.OnDestroyView();
}

// The participant list follows USER.QOR; メッセージ starts QorMsg for the selected one, or
// with recipient 0; leaving stores the pane widths in [Cale] and takes the own record out.
TEST_F(ChatViewTest, TheParticipantsFollowUserQorAndTheMessageLineNamesTheSelectedOne) {
  WriteBytes(args_.userFolder + "qor.ini", "[Cale]\r\ncxCur=240\r\ncxMin=30\r\n");
  auto document = Document();
  CChatSplitter splitter(nullptr, document.get());
  splitter.resize(600, 400);
  splitter.OnInitialUpdate();
  CParticipantListBox* list = splitter.UserView()->List();
  EXPECT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(splitter.UserView()->SelectedNumber(), 0);
  EXPECT_EQ(splitter.MessageCommandLine(0),
            "QorMsg QorConnect 5 0 " + net_.Path() + "/001 qor.ini 0 yamada");

  ChatRoom sato = Other("Sato", 7);
  sato.Enter();
  splitter.ChatView()->ReadNewText();
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), "Sato");
  list->setCurrentIndex(list->model()->index(1, 0));
  EXPECT_EQ(splitter.MessageCommandLine(splitter.UserView()->SelectedNumber()),
            "QorMsg QorConnect 5 0 " + net_.Path() + "/001 qor.ini 007 yamada");
  EXPECT_EQ(splitter.sizes().value(0), 240);

  splitter.OnDestroyView();
  EXPECT_EQ(ReadBytes(args_.userFolder + "qor.ini"), "[Cale]\r\ncxCur=240\r\ncxMin=30\r\n");
  EXPECT_EQ(ReadBytes(args_.chatFolder + "USER.QOR"), ChatParticipant(Participant("Sato", 7)).Pack());
}

// A selection made before the list is loaded anew never names the participant that moved
// into its row: メッセージ then goes to the one selected or to nobody.
TEST_F(ChatViewTest, ASelectionNeverNamesAnotherParticipantAfterAReload) {
  auto document = Document();
  ChatRoom suzuki = Other("Suzuki", 2), sato = Other("Sato", 7), tanaka = Other("Tanaka", 9);
  for (ChatRoom* room : {&suzuki, &sato, &tanaka}) room->Enter();
  CChatSplitter splitter(nullptr, document.get());
  splitter.OnInitialUpdate();
  CParticipantListBox* list = splitter.UserView()->List();
  ASSERT_EQ(list->model()->rowCount(), 4);
  list->setCurrentIndex(list->model()->index(2, 0));
  ASSERT_EQ(splitter.UserView()->SelectedNumber(), 7);
  suzuki.Leave();
  splitter.ChatView()->ReadNewText();
  ASSERT_EQ(list->model()->rowCount(), 3);
  ASSERT_EQ(list->model()->index(2, 0).data().toString(), "Tanaka");
  const int selected = splitter.UserView()->SelectedNumber();
  EXPECT_TRUE(selected == 0 || selected == 7) << selected;
  splitter.OnDestroyView();
}

// The window opens with the keyboard in the input field: typing at once writes there.
TEST_F(ChatViewTest, TheWindowOpensWithTheKeyboardInTheInputField) {
  auto document = Document();
  QWidget window;
  auto* splitter = new CChatSplitter(nullptr, document.get(), &window);
  splitter->resize(600, 400);
  splitter->OnInitialUpdate();
  window.show();
  QWidget* focus = window.focusWidget();
  ASSERT_TRUE(focus);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(focus, &key);
  EXPECT_EQ(splitter->ChatView()->Input()->toPlainText(), "a");
  splitter->OnDestroyView();
}

// The handle dialog lists the participants already in the room; an untyped handle is "".
TEST_F(ChatViewTest, TheHandleDialogListsTheRoom) {
  Other("Sato", 7).Enter();
  Other("Suzuki", 2).Enter();
  HandleNameDialog dialog(args_.chatFolder + "USER.QOR");
  EXPECT_EQ(dialog.windowTitle(), "ＭＯＲＵＫＡ　チャット");
  auto* list = dialog.findChild<CParticipantListBox*>("109");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Sato");
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), "Suzuki");
  EXPECT_EQ(dialog.Handle(), "");
  // It opens with the keyboard in the handle field.
  dialog.show();
  ASSERT_TRUE(test::WaitFor([&] { return dialog.focusWidget() != nullptr; }));
  QWidget* focus = dialog.focusWidget();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(focus, &key);
  EXPECT_EQ(dialog.Handle(), "a");
}

// Printing puts the conversation on as many pages as its lines need, in order.
TEST_F(ChatViewTest, PrintingPaginatesTheConversation) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  auto document = Document();
  CChatView view(nullptr, document.get(), args_.UserSettingsPath(), "");
  ChatRoom suzuki = Other("Suzuki", 2);
  for (int i = 1; i <= 80; ++i) suzuki.Send("line" + std::to_string(i));
  view.OnInitialUpdate();
  const std::string pdf = net_ / "chat.pdf";
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  view.Conversation()->setFont(font);
  int pages = 0;
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A6));
    // The lines' height as their own glyphs need it (the full-width "＞" is a fallback's).
    const CPrintLineMetrics line(font, &writer, view.Conversation()->toPlainText().split('\n'));
    const int perPage = PrintLinesPerPage(writer.height(), line.Height(), 0);
    pages = PrintPageCount(81, perPage);
    ASSERT_GT(pages, 1);
    ASSERT_TRUE(view.PrintConversation(&writer));
  }
  const std::string text = net_ / "chat.txt";
  ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
  const std::string printed = ReadBytes(text);
  size_t formFeeds = 0;
  for (char c : printed) formFeeds += c == '\f';
  EXPECT_EQ(formFeeds, static_cast<size_t>(pages));
  EXPECT_LT(printed.find("line1\n"), printed.find("line80"));
  EXPECT_NE(printed.find("Page " + std::to_string(pages)), std::string::npos);
  view.OnDestroyView();
}

}  // namespace
}  // namespace qor
