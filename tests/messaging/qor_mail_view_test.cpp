// The composer's form in-process: its controls and commands, the prefills it shows, the body
// editing and a send that did not reach everyone.
#include "messaging/mail/widgets/qor_mail_view.h"

#include <sys/stat.h>

#include <QAction>
#include <QFileDialog>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <deque>

#include <gtest/gtest.h>

#include "framework/command_ids.h"
#include "framework/program_table.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "messaging/common/widgets/attachment_box.h"
#include "messaging/common/widgets/recipient_list_box.h"
#include "messaging/mail/widgets/qor_mail_doc.h"
#include "messaging/common/widgets/address_book_dlg.h"
#include "messaging/support/mail_test_support.h"
#include "messaging/support/when_shown.h"
#include "platform/message_box.h"
#include "support/control_lookup.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/test_context.h"

namespace qor {
namespace {

using test::Exists;
using test::FindControl;
using test::ReadBytes;
using test::RecordBytes;
using test::Shifted;
using test::WriteBytes;

// Drives the mail composer's view inside the test process, with a temporary folder in place of the
// shared one. SetUp gives users 1 to 3 a folder and a directory entry, the tests write mails,
// settings or groups there, and Open then builds context, document, frame and view in that order.
// Files meant to affect the form must therefore exist before Open. Commands go through the frame
// by number, as menus and buttons send them, and results are read back from the controls, the
// captured message boxes and the recipients' files.
class QorMailViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    for (int n : {1, 2, 3}) mkdir(Folder(n).c_str(), 0755);
    test::WriteUserDirectory(net_.Path(), {test::TestUser(1, "Yamada"),
                                           test::TestUser(2, "Suzuki"), test::TestUser(3, "Sato")});
  }
  // The view holds a raw pointer to the document, so the frame with its view goes first and the
  // document after it. The context, on which the document was built, goes later still, with the
  // fixture's members.
  void TearDown() override {
    view_ = nullptr;
    frame_.reset();
    document_.reset();
  }

  // Works for the one-digit user numbers used here: 2 gives "/002".
  std::string Folder(int number) const { return net_.Path() + "/00" + std::to_string(number); }
  std::string File(int number, const std::string& name) const {
    return Folder(number) + "/" + name;
  }

  // The composer's frame, document and view as the program makes them, shown.
  void Open(int mode, int number) {
    ConnectArgs args;
    args.connected = true;
    args.userFolder = Folder(1) + "/";
    args.iniName = "qor.ini";
    args.loginName = "yamada";
    args.composeMode = mode;
    args.composeNumber = number;
    const ProgramInfo& program = *FindProgram("QorMail");
    // Kept in a local until the new document has replaced the old one. A test may call Open twice,
    // and assigning context_ first would destroy the context under a document that still refers to
    // it.
    auto context = std::make_unique<test::TestContext>("QorMail", args, test::TestUser(1, "Yamada"));
    document_ = std::make_unique<CQorMailDoc>(*context);
    context_ = std::move(context);
    frame_ = std::make_unique<CQorFrame>(program, "");
    // A fatal assertion returns from the function it stands in, so Open has to return void.
    ASSERT_TRUE(frame_->Create());
    view_ = new CQorMailView(frame_.get(), document_.get());
    frame_->SetView(view_);
    view_->OnInitialUpdate();
    frame_->resize(650, 520);
    frame_->show();
  }

  template <class T>
  T* Control(int id) const { return FindControl<T>(*view_, id); }
  CTextFileEdit* Edit(int id) const { return Control<CTextFileEdit>(id); }
  std::string Text(int id) const { return Edit(id)->toPlainText().toStdString(); }
  bool SendEnabled() const { return frame_->Action(CQorMailView::kIdSend)->isEnabled(); }

  // Rows count from 0 in directory order, so user 3 is row 2. The selection model promises no
  // order, hence the sort before tests compare with a fixed list.
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index :
         Control<CRecipientListBox>(CQorMailView::kRecipients)->selectionModel()->selectedRows()) {
      rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // Adds to the selection and leaves rows already chosen alone. The Rows flag matters:
  // selectedRows() reports a row only when all its columns are selected.
  void SelectRow(int row) {
    auto* list = Control<CRecipientListBox>(CQorMailView::kRecipients);
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Typed one character at a time, as each keystroke changes the edit.
  static void Type(CTextFileEdit* edit, const QString& text) {
    // A QChar is one UTF-16 unit, so a character outside the basic plane would arrive here as two
    // halves. Insert such text as a whole string instead.
    for (QChar c : text) edit->insertPlainText(QString(c));
  }

  // Received mail B 7 from Suzuki with a body and one stored attachment.
  void WriteReceivedMail() {
    WriteBytes(File(1, "rcvlst.qor"), RecordBytes(256).Byte(1, 2).Byte(2, 2).Word(12, 2)
                                          .Text(14, "Suzuki").Word(36, 5).Word(38, 7)
                                          .Text(76, Shifted("Plan")).Bytes());
    WriteBytes(File(1, "rcv0007.txt"), Shifted("line one\r\nline two"));
    WriteBytes(File(1, "fil0007.lst"), RecordBytes(1024).Text(1, "C:\\docs\\plan.txt")
                                           .Text(312, "D:\\x\\att0001.txt").Bytes());
    WriteBytes(File(1, "att0001.txt"), "plan");
  }

  // Members are destroyed in reverse order, so the folder outlives whatever may still use its
  // files, and the context outlives the document.
  test::TempFolder net_;
  std::unique_ptr<test::TestContext> context_;
  std::unique_ptr<CQorMailDoc> document_;
  std::unique_ptr<CQorFrame> frame_;
  CQorMailView* view_ = nullptr;
  test::MessageCapture boxes_;
};

TEST_F(QorMailViewTest, TheFormHasItsControlsCommandsAndLayout) {
  Open(0, 0);
  // 1003 and 1004 start disabled with an empty attachment list; the forwarded mail further down,
  // which brings an attachment, finds both enabled.
  const struct {
    int id;
    const char* text;
    bool enabled;
  } buttons[] = {{1012, "同報", true},   {1013, "全選択", true}, {1002, "追加", true},
                 {1003, "削除", false},  {1004, "切換", false},  {1006, "読込", true},
                 {1007, "切取り", true}, {1008, "コピー", true}, {1009, "貼付", true},
                 {1010, "引用符", true}, {1011, "折返し", true}};
  for (const auto& b : buttons) {
    auto* button = Control<QPushButton>(b.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), b.text);
    EXPECT_EQ(button->isEnabled(), b.enabled) << b.id;
  }
  // Both body edits exist from the start and one of them is hidden; 折返し changes which.
  EXPECT_FALSE(Edit(1005)->isHidden());
  EXPECT_TRUE(Edit(1014)->isHidden());
  EXPECT_EQ(Edit(1005)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(Edit(1014)->lineWrapMode(), QPlainTextEdit::NoWrap);

  QMenu* send = frame_->menuBar()->actions().value(0)->menu();
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->title().toStdString(), "送信(&S)");
  QAction* sendAction = frame_->Action(32772);
  QAction* confidential = frame_->Action(32771);
  EXPECT_EQ(send->actions().value(0), sendAction);
  EXPECT_EQ(send->actions().value(1), confidential);
  EXPECT_EQ(sendAction->text().toStdString(), "送信(&T)");
  EXPECT_EQ(sendAction->shortcut(), QKeySequence("F5"));
  EXPECT_EQ(sendAction->statusTip().toStdString(), "メールの送信");
  EXPECT_EQ(confidential->shortcut(), QKeySequence("Shift+F5"));
  EXPECT_EQ(confidential->statusTip().toStdString(), "メールの親展送信");
  EXPECT_EQ(frame_->Action(32773)->text().toStdString(), "ﾌｫﾝﾄ(&F)...");
  // Each menu's items as the user reads them, a separator as "".
  std::vector<std::vector<std::string>> menus;
  for (QAction* menu : frame_->menuBar()->actions()) {
    std::vector<std::string> items{menu->text().toStdString()};
    for (QAction* item : menu->menu()->actions()) items.push_back(item->text().toStdString());
    menus.push_back(items);
  }
  EXPECT_EQ(menus, (std::vector<std::vector<std::string>>{
                       {"送信(&S)", "送信(&T)", "親展(&C)", "", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
                       {"表示(&V)", "ﾂｰﾙ ﾊﾞｰ(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "", "ﾌｫﾝﾄ(&F)..."},
                       {"ﾍﾙﾌﾟ(&H)", "ﾄﾋﾟｯｸの検索(&H)", "", "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."}}));
  EXPECT_FALSE(frame_->Action(57667)->isEnabled());

  // 送信 and 親展 go with a recipient and a subject.
  EXPECT_FALSE(SendEnabled());
  // Number 0 preselects nobody, so the recipient and the subject can be added one at a time to
  // show that neither is enough alone.
  SelectRow(1);
  EXPECT_FALSE(SendEnabled());
  Control<QLineEdit>(1000)->setText("s");
  EXPECT_TRUE(SendEnabled());
  EXPECT_TRUE(frame_->Action(32771)->isEnabled());
  Control<QLineEdit>(1000)->clear();
  EXPECT_FALSE(SendEnabled());
  // A disabled command is also refused when run by number, not just greyed in the menu.
  EXPECT_FALSE(frame_->RunCommand(32772));

  // A QRect made from two points includes both. The buttons at the right end at x 594 and the last
  // pixel of a 600 wide view is 599, which leaves a margin of 5; the body ends at 494 of 499
  // likewise.
  view_->resize(600, 500);
  const struct {
    int id;
    QRect rect;
  } layout[] = {
      {1119, QRect(QPoint(45, 5), QPoint(349, 69))},   {1012, QRect(QPoint(400, 5), QPoint(455, 22))},
      {1013, QRect(QPoint(400, 52), QPoint(455, 69))}, {1000, QRect(QPoint(45, 75), QPoint(533, 99))},
      {1015, QRect(QPoint(45, 105), QPoint(533, 158))}, {1004, QRect(QPoint(539, 141), QPoint(594, 158))},
      {1005, QRect(QPoint(5, 164), QPoint(533, 494))}, {1009, QRect(QPoint(539, 218), QPoint(594, 235))},
      {1011, QRect(QPoint(539, 254), QPoint(594, 271))},
  };
  for (const auto& l : layout) {
    EXPECT_EQ(Control<QWidget>(l.id)->geometry(), l.rect) << l.id;
  }
}

TEST_F(QorMailViewTest, PrefillsShowInTheFormAndANewMailSelectsItsNumber) {
  WriteReceivedMail();
  // In mode 0 the number is a user, here 3, shown as row 2. In modes 2 and 3 it is the number of a
  // received mail.
  Open(0, 3);
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
  Open(2, 7);
  EXPECT_EQ(Control<QLineEdit>(1000)->text().toStdString(), "RE:Plan");
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
  // The stored CR LF is a single line break in the edit, and both edits are filled, whichever is
  // visible.
  EXPECT_EQ(Text(1005), ">line one\n>line two");
  EXPECT_EQ(Text(1014), ">line one\n>line two");
  EXPECT_TRUE(SendEnabled());

  // A forward leaves the recipients to the user, names the sender in a first line that is not
  // quoted, and takes the attachments along.
  Open(3, 7);
  EXPECT_EQ(Control<QLineEdit>(1000)->text().toStdString(), "FWD:Plan");
  EXPECT_EQ(SelectedRows(), std::vector<int>{});
  EXPECT_EQ(Text(1005), "Suzuki様から\n>line one\n>line two");
  auto* attachments = Control<QListWidget>(1015);
  ASSERT_EQ(attachments->count(), 1);
  // Listed by the path of the stored copy it is sent from.
  EXPECT_EQ(attachments->item(0)->text().toStdString(), File(1, "att0001.txt"));
  EXPECT_TRUE(Control<QPushButton>(1003)->isEnabled());
  EXPECT_TRUE(Control<QPushButton>(1004)->isEnabled());
  // 全選択 selects everyone.
  EXPECT_TRUE(frame_->RunCommand(1013));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(QorMailViewTest, QuotingWrappingAndTheLineBreakWorkOnTheVisibleEdit) {
  // Sets the line break at 10 bytes. Eleven one-byte letters therefore break after the tenth.
  WriteBytes(File(1, "qor.ini"), "[Mail]\r\nMailCR=10\r\n");
  Open(0, 0);
  CTextFileEdit* wrapped = Edit(1005);
  Type(wrapped, "abcdefghijk");
  EXPECT_EQ(Text(1005), "abcdefghij\nk");
  // Double-byte characters count two bytes; the break comes after a whole one.
  wrapped->clear();
  // Four double-byte characters and "a" make 9 bytes; the next あ passes the limit at 11 but stays
  // whole on its line, and the break falls before "b".
  Type(wrapped, "ああああaあb");
  EXPECT_EQ(Text(1005), "ああああaあ\nb");

  // 折返し: the text goes over to the unwrapped edit and, edited, back.
  frame_->RunCommand(1011);
  EXPECT_TRUE(wrapped->isHidden());
  EXPECT_EQ(view_->VisibleBodyEdit(), Edit(1014));
  EXPECT_EQ(Text(1014), "ああああaあ\nb");
  CTextFileEdit* unwrapped = Edit(1014);
  unwrapped->moveCursor(QTextCursor::End);
  Type(unwrapped, "\nthird");
  // 引用符 with the caret in one line quotes that line only.
  QTextCursor caret = unwrapped->textCursor();
  // Positions count characters, not bytes: six on the first line, its line break as the seventh,
  // then "b". The mark still lands at the start of the line, though the caret is at its end.
  caret.setPosition(8);  // after the "b" of the second line
  unwrapped->setTextCursor(caret);
  frame_->RunCommand(1010);
  EXPECT_EQ(Text(1014), "ああああaあ\n>b\nthird");
  frame_->RunCommand(1011);
  EXPECT_EQ(view_->VisibleBodyEdit(), wrapped);
  EXPECT_EQ(Text(1005), "ああああaあ\n>b\nthird");
}

TEST_F(QorMailViewTest, QuotingAWrappedLineQuotesEachLineItShows) {
  Open(0, 0);
  CTextFileEdit* wrapped = Edit(1005);
  const QString words = QString("word ").repeated(60);
  wrapped->setPlainText(words);
  // Lets pending layout work finish, since the count of displayed lines below depends on the width
  // the edit really has.
  QApplication::processEvents();
  wrapped->selectAll();
  TextEditBody probe(*wrapped, TextEditBody::Lines::kDisplayed);
  // LineFromChar counts from 0, so the line holding the end of the text plus one is the number of
  // lines shown.
  const int shown = probe.LineFromChar(words.size()) + 1;
  ASSERT_GT(shown, 1);
  frame_->RunCommand(1010);
  const std::string quoted = Text(1005);
  // The marks go in where the display wraps, without turning those places into real line breaks.
  EXPECT_EQ(quoted.find('\n'), std::string::npos);
  // A lower bound, because the inserted marks lengthen the text and may make it wrap into more
  // lines than were counted before.
  EXPECT_GE(static_cast<int>(std::count(quoted.begin(), quoted.end(), '>')), shown);
  EXPECT_EQ(quoted.front(), '>');
}

TEST_F(QorMailViewTest, TheBodyKeepsToItsCp932Limit) {
  Open(0, 0);
  CTextFileEdit* body = Edit(1005);
  // Fills 65532 of 65535 bytes. After あ takes two, one byte is left, too little for い. The size
  // checked next is in characters: 65532 plus 1.
  body->setPlainText(QString(0xFFFF - 3, 'a'));
  body->moveCursor(QTextCursor::End);
  body->insertPlainText("あい");  // 4 bytes where 3 are left: only あ fits
  EXPECT_EQ(body->toPlainText().size(), 0xFFFF - 3 + 1);
  EXPECT_TRUE(body->toPlainText().endsWith("aあ"));
  body->clear();
  // The emoji has no CP932 code and is dropped on its own; the text typed before and after it
  // stays.
  for (const char* typed : {"x", "😀", "y", "〜"}) body->insertPlainText(typed);
  EXPECT_EQ(Text(1005), "xy〜");
  body->clear();
  // 32768 breaks would need 65536 bytes, one too many, so 32767 remain and use 65534.
  body->insertPlainText(QString("\n").repeated(0x8000));  // each line end counts CR LF
  EXPECT_EQ(body->toPlainText().size(), 0x7FFF);
  auto* subject = Control<QLineEdit>(1000);
  subject->setFocus();
  subject->setText("");
  subject->insert(QString(60, 's'));
  EXPECT_LE(subject->text().size(), 50);
}

// A recipient whose folder cannot be written is named; the others have the mail and are
// deselected before the box tells so, and the window stays with everything typed.
TEST_F(QorMailViewTest, ASendThatMissesARecipientNamesItAndKeepsTheWindow) {
  // A plain file in the folder's place makes any write below it fail, even for a user whom
  // permission bits would not stop.
  ASSERT_EQ(rmdir(Folder(3).c_str()), 0);
  WriteBytes(Folder(3), "not a folder");
  WriteBytes(net_ / "plan.txt", "plan");
  Open(0, 2);
  // Joins Suzuki, whom Open selected by number 2, so one delivery succeeds and one fails in the
  // same send.
  SelectRow(2);
  Control<QLineEdit>(1000)->setText("会議");
  Edit(1005)->setPlainText("body");
  view_->AttachmentBox()->AddAttachment(net_ / "plan.txt", "計画");
  std::vector<int> shownWithTheBox;
  // Reads the selection while the box is up. Checked only after the command, it could not tell
  // whether Suzuki was deselected before or after the message.
  boxes_.OnShown([&] { shownWithTheBox = SelectedRows(); });
  ASSERT_TRUE(frame_->RunCommand(32772));
  ASSERT_EQ(boxes_.Texts().size(), 1u);
  EXPECT_EQ(shownWithTheBox, std::vector<int>{2});
  const std::string told = boxes_.Texts()[0];
  EXPECT_NE(told.find("Sato"), std::string::npos) << told;
  EXPECT_TRUE(told.ends_with("\n送信できた宛先は選択から外しました：\nSuzuki様")) << told;
  EXPECT_EQ(ReadBytes(File(2, "rcv0001.txt")), Shifted("body"));
  EXPECT_EQ(ReadBytes(File(2, "att0001.txt")), "plan");
  // Carries out a close that might be waiting in the queue, so the check that follows would notice
  // one.
  QApplication::processEvents();
  EXPECT_FALSE(frame_->IsClosed());
  EXPECT_EQ(Control<QLineEdit>(1000)->text().toStdString(), "会議");
  EXPECT_EQ(Text(1005), "body");
  EXPECT_EQ(Control<QListWidget>(1015)->count(), 1);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2})) << "Suzuki, who has the mail, is deselected";
}

// A second press of 送信 (a double click, F5, a posted command) before the queued close is
// carried out sends nothing more: each recipient has the mail once.
TEST_F(QorMailViewTest, ASecondPressBeforeTheCloseSendsNothingMore) {
  Open(0, 2);
  SelectRow(1);
  Control<QLineEdit>(1000)->setText("会議");
  Edit(1005)->setPlainText("body");
  // No events are processed between the three commands, so the close queued by the first is still
  // pending when the others arrive.
  ASSERT_TRUE(frame_->RunCommand(CQorMailView::kIdSend));
  frame_->RunCommand(CQorMailView::kIdSend);
  frame_->RunCommand(CQorMailView::kIdSendConfidential);
  EXPECT_TRUE(boxes_.Texts().empty());
  // One record is 256 bytes; a second delivery would make it 512 and add rcv0002.txt.
  EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")).size(), 256u);
  EXPECT_FALSE(Exists(File(2, "rcv0002.txt")));
}

// 読込 inserts a text file, as stored, at the caret of the visible edit; cut and copy go
// with a selection there.
TEST_F(QorMailViewTest, LoadInsertsATextFileAtTheCaretAndEditCommandsFollowTheSelection) {
  WriteBytes(net_ / "note.txt", "\x8c\x76\x89\xe6\r\nnext");  // 計画 CR LF next
  Open(0, 0);
  frame_->RunCommand(1011);  // the unwrapped edit
  CTextFileEdit* body = Edit(1014);
  body->setPlainText("ab");
  QTextCursor caret = body->textCursor();
  caret.setPosition(1);
  body->setTextCursor(caret);
  EXPECT_FALSE(frame_->Action(kIdEditCopy)->isEnabled());
  // Has to be set up before the command runs, because the command does not return until its dialog
  // is closed.
  test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "ＭＯＲＵＫＡ　読込みファイル複写");
    dialog->setDirectory(QString::fromStdString(net_.Path()));
    dialog->selectFile(QString::fromStdString(net_ / "note.txt"));
    // accept() is protected in QFileDialog but public in QDialog, hence the call through the base
    // class.
    static_cast<QDialog*>(dialog)->accept();
  });
  ASSERT_TRUE(frame_->RunCommand(1006));
  EXPECT_EQ(Text(1014), "a計画\nnextb");
  // The hidden edit is not touched by the insertion; text goes over when 折返し switches.
  EXPECT_EQ(Text(1005), "");

  body->selectAll();
  EXPECT_TRUE(frame_->Action(kIdEditCut)->isEnabled());
  EXPECT_TRUE(frame_->RunCommand(kIdEditCut));
  EXPECT_EQ(Text(1014), "");
  EXPECT_FALSE(frame_->Action(kIdEditCopy)->isEnabled());
}

// The view font of the machine settings' section Mail goes to the recipient list, the
// subject, the attachment list and both body edits; unchanged, it is not written back.
TEST_F(QorMailViewTest, TheViewFontIsGivenToTheTextControls) {
  test::TempFolder win;
  // Holds for the whole process, so it is set before Open and removed at the end. The checks
  // between are EXPECTs, which do not leave the test early and skip the removal.
  setenv("QOR_WINDIR", win.Path().c_str(), 1);
  const std::string settings = "[Mail]\r\nHeight=-20\r\nWeight=700\r\nFaceName=Mincho\r\n";
  WriteBytes(win / "qor.ini", settings);
  Open(0, 0);
  for (int id : {1119, 1000, 1015, 1005, 1014}) {
    const QFont font = Control<QWidget>(id)->font();
    EXPECT_EQ(font.family().toStdString(), "Mincho") << id;
    EXPECT_TRUE(font.bold()) << id;
  }
  // Called by hand so that any writing back of the font happens while the variable still points to
  // this folder.
  view_->OnDestroyView();
  unsetenv("QOR_WINDIR");
  EXPECT_EQ(ReadBytes(win / "qor.ini"), settings);
}

// 同報: the chosen group's members replace the selection; a member no longer registered
// selects nothing. 取消 changes nothing.
TEST_F(QorMailViewTest, ChoosingAGroupReplacesTheRecipients) {
  WriteBytes(File(1, "grplst.qor"), RecordBytes(256).Byte(2, 2).Word(12, 1).Text(14, "Yamada")
                                        .Word(36, 4).Word(38, 4).Text(76, Shifted("team"))
                                        .Word(150, 2).Bytes());
  // The 4 in the file name is the group number from the record above. Its members are user 3, who
  // is registered, and user 9, who is not.
  WriteBytes(File(1, "grp0004.lst"),
             RecordBytes(64).Text(0, "Sato").Text(21, "003").Word(26, 3).Bytes() +
                 RecordBytes(64).Text(0, "Gone").Text(21, "009").Word(26, 9).Bytes());
  // Suzuki starts selected, so a group that added to the selection would leave row 1 beside row 2
  // and fail the last check.
  Open(0, 2);
  // Handles one dialog, so it is called again before each command. The inner lambda copies ok, as
  // it runs after choose has returned.
  const auto choose = [](bool ok) {
    test::WhenShown<CAddressBookDlg>([ok](CAddressBookDlg* book) {
      auto* groups = FindControl<QAbstractItemView>(*book, CAddressBookDlg::kGroupList);
      EXPECT_EQ(groups->model()->index(0, 0).data().toString().toStdString(), "team");
      groups->selectionModel()->select(groups->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
      FindControl<QPushButton>(*book, ok ? 1 : 2)->click();
    });
  };
  choose(false);
  ASSERT_TRUE(frame_->RunCommand(1012));
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
  choose(true);
  ASSERT_TRUE(frame_->RunCommand(1012));
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
  // The document agrees with the list: one recipient, with nothing counted for the unregistered
  // member.
  EXPECT_EQ(document_->Composer().Recipients().SelectedCount(), 1);
}

}  // namespace
}  // namespace qor
