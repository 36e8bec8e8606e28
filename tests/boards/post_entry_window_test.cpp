// The post entry's form in this process: a new post with two attachments to every file it
// writes, its update, and each refusal with its text and where the caret goes.
#include "boards/bbs/widgets/qor_bbs_add_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "boards/bbs/board_store.h"
#include "boards/bbs/post_writer.h"
#include "boards/bbs/widgets/qor_bbs_add_doc.h"
#include "framework/program_table.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "messaging/common/widgets/attachment_box.h"
#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "support/child_process.h"
#include "support/control_lookup.h"
#include "support/file_bytes.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace qor {
namespace {

using test::Bytes;
using test::FindControl;
using test::Le16;
using test::ListFolder;
using test::ReadBytes;
using test::ShiftedBytes;
using test::WriteBytes;
using V = CQorBbsAddView;

const std::string kPlan = "\x8C\x76\x89\xE6";        // 計画 in CP932
const std::string kYamada = "\x8E\x52\x93\x63";      // 山田
const std::string kNotice = "\x82\xA8\x92\x6D\x82\xE7\x82\xB9";  // お知らせ
// The record's written time at the test moment, 2025-04-01 09:15:30 (a Tuesday, day 90).
const std::string kWritten = Le16({30, 15, 9, 1, 3, 125, 2, 90, 0});
// Yamada's reader entry at that moment.
const std::string kReaderEntry = Bytes(32, {{0, Le16({12, 125})}, {4, "\x03\x01\x09\x0F\x1E"}});

// Takes source and title as CP932 bytes already and converts nothing. An ASCII path can be passed
// as it is, other text only through constants such as kPlan.
std::string AttachmentEntry(const std::string& source, const std::string& title,
                            const std::string& stored) {
  return Bytes(1024, {{1, source}, {261, title}, {312, stored}});
}

// Yamada (012) posting on board 4 "お知らせ" of the board list.
class PostEntryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    std::filesystem::create_directories(Board());
    std::filesystem::create_directories(net_ / "012");
    // Board 4 stands second in the list, so its name can only be found by the number in the
    // record. Unlike post titles, board names are stored unshifted.
    WriteBytes(net_ / "bbs/bbsttl.qor",
               Bytes(256, {{36, Le16({3, 3})}, {76, "other"}}) +
                   Bytes(256, {{36, Le16({4, 4})}, {76, kNotice}}));
    // Collects the number of every message that reaches the viewer's window, so a test can check
    // both that one came and that none did.
    QObject::connect(&viewer_, &WindowRegistration::messageReceived,
                     [this](quint32 message, qint64, qint64) { received_.push_back(message); });
  }
  // The view holds pointers to the frame and the document, and this fixture never deletes it
  // itself. The plain pointer is cleared first, then the frame goes while the document still
  // exists.
  void TearDown() override {
    view_ = nullptr;
    frame_.reset();
    document_.reset();
  }

  // Without a name this gives the board folder with its trailing slash.
  std::string Board(const std::string& name = "") const { return net_ / ("bbs/004/" + name); }

  // Starts the form afresh: mode 0 is a new post and takes number 0, mode 1 updates the post with
  // that number. It can be called repeatedly in one test; files written by the earlier form stay,
  // which is how a post is first written and then updated.
  void Open(int mode, int number, int ownNumber = 12) {
    // The previous form is taken down in the same order as in TearDown. The old document must be
    // gone before context_ is replaced further down, because it was built on the old context.
    view_ = nullptr;
    frame_.reset();
    document_.reset();
    ConnectArgs args;
    args.connected = true;
    // The viewer's window is the caller of this entry, the one that gets WM_RELOAD_POST after an
    // update.
    args.callerWindow = static_cast<int>(viewer_.Handle());
    args.userFolder = net_ / "012/";
    args.iniName = "qor.ini";
    args.loginName = "yamada";
    // This is the root of all boards; the folder 004 below it follows from the board number.
    args.boardFolder = net_ / "bbs/";
    args.boardNumber = 4;
    args.postMode = mode;
    args.postNumber = number;
    UserRecord own;
    own.userNumber = static_cast<int16_t>(ownNumber);
    own.folderText = ownNumber == 12 ? "012" : "013";
    own.name = "山田";
    const ProgramInfo& program = *FindProgram("QorABbs");
    auto context = std::make_unique<test::TestContext>("QorABbs", args, own);
    document_ = std::make_unique<CQorBbsAddDoc>(*context);
    // Kept as a member because the document was built on a reference to it.
    context_ = std::move(context);
    frame_ = std::make_unique<CQorFrame>(program, "");
    ASSERT_TRUE(frame_->Create());
    view_ = new CQorBbsAddView(frame_.get(), document_.get());
    frame_->SetView(view_);
    // Sized before it is shown, so that the layout is computed for a known frame size.
    frame_->resize(600, 500);
    frame_->show();
    view_->OnInitialUpdate();
  }

  template <class T>
  T* Control(int id) const { return FindControl<T>(*view_, id); }
  QLineEdit* Edit(int id) const { return Control<QLineEdit>(id); }
  QListWidget* Attachments() const { return view_->AttachmentBox()->ListBox(); }
  // The attachment list as the user reads it: source paths at first, titles after 切換.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < Attachments()->count(); ++i) lines.push_back(Attachments()->item(i)->text().toStdString());
    return lines;
  }
  // Sets only title and expiry, leaving body, importance and attachments alone. Three empty date
  // texts mean a post without expiry.
  void Fill(const std::string& title, const std::string& year, const std::string& month,
            const std::string& day) {
    Edit(V::kTitle)->setText(QString::fromStdString(title));
    Edit(V::kYear)->setText(QString::fromStdString(year));
    Edit(V::kMonth)->setText(QString::fromStdString(month));
    Edit(V::kDay)->setText(QString::fromStdString(day));
  }
  // 追加 with the chosen file and the title dialog's answer.
  void Attach(const std::string& path, bool accepted, const std::string& title) {
    // Both dialogs are replaced by functions, so the click below runs through without opening one.
    // The functions stay in the box after this method returns, which is why they capture their
    // values by copy.
    view_->AttachmentBox()->SetFileChooser([path] { return path; });
    view_->AttachmentBox()->SetTitleAsker([=](const std::string&) { return TitleAnswer{accepted, title}; });
    Control<QPushButton>(1002)->click();
  }
  void Register() { frame_->Action(V::kIdRegisterPost)->trigger(); }
  // Closing hides the frame but does not delete it, since frame_ still owns it, so its visibility
  // can be polled.
  bool Closes() {
    return test::WaitFor([this] { return !frame_->isVisible(); });
  }

  // Declared first, so the fixed time holds from before the other members are built until after
  // they are destroyed.
  test::JapanClock clock_;
  test::TempFolder net_;
  WindowRegistration viewer_{"QorBbs"};
  std::vector<quint32> received_;
  // Context, document and frame are declared in the order in which they depend on each other;
  // destruction runs backwards and takes the frame first.
  std::unique_ptr<test::TestContext> context_;
  std::unique_ptr<CQorBbsAddDoc> document_;
  std::unique_ptr<CQorFrame> frame_;
  CQorBbsAddView* view_ = nullptr;
};

// The form's buttons as the post entry starts, and its layout at the frame's size.
TEST_F(PostEntryWindowTest, TheFormHasItsButtonsAndLayout) {
  Open(0, 0);
  // 削除 needs a selected attachment and 切換 needs an attachment in the list, so both start disabled.
  // The other buttons work on an empty form.
  const struct {
    int id;
    const char* text;
    bool enabled;
  } buttons[] = {{1002, "追加", true},   {1003, "削除", false}, {1004, "切換", false},
                 {1006, "読込", true},   {1007, "切取り", true}, {1008, "コピー", true},
                 {1009, "貼付", true},   {1011, "折返し", true}};
  for (const auto& b : buttons) {
    auto* button = Control<QPushButton>(b.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), b.text);
    EXPECT_EQ(button->isEnabled(), b.enabled) << b.id;
  }
  EXPECT_EQ(Control<QCheckBox>(V::kImportant)->text(), QStringLiteral("重要"));
  // The form starts with the wrapping edit shown; the other body edit exists but stays hidden
  // until 折返し.
  EXPECT_TRUE(Control<CTextFileEdit>(V::kUnwrappedBody)->isHidden());
  // Places are given relative to the view's real size, so they hold whatever the frame takes for
  // its menu and borders.
  const int w = view_->width(), h = view_->height();
  // A QRect made from two points includes both corners. The month field from (115, 60) to (149,
  // 84) is thus 35 wide and 25 high. The text fields end at w - 67 and the buttons begin at w -
  // 61, which leaves 5 pixels between them.
  const struct {
    int id;
    QRect rect;
  } places[] = {
      {V::kBoardName, QRect(QPoint(45, 10), QPoint(w - 67, 24))},
      {V::kTitle, QRect(QPoint(45, 30), QPoint(w - 67, 54))},
      {V::kMonth, QRect(QPoint(115, 60), QPoint(149, 84))},
      {1015, QRect(QPoint(45, 90), QPoint(w - 67, 143))},
      {1004, QRect(QPoint(w - 61, 126), QPoint(w - 6, 143))},
      {V::kWrappedBody, QRect(QPoint(5, 149), QPoint(w - 67, h - 6))},
      {V::kPaste, QRect(QPoint(w - 61, 203), QPoint(w - 6, 220))},
      {V::kWrapSwitch, QRect(QPoint(w - 61, 221), QPoint(w - 6, 238))},
  };
  for (const auto& p : places) EXPECT_EQ(Control<QWidget>(p.id)->geometry(), p.rect) << p.id;
}

// A new post from the form's fields: two attachments (the second with the title typed
// into a cancelled dialog), expiry, importance and body reach every file in exact bytes;
// the viewer is not told. Its update then removes the first attachment and keeps the
// second, copied from its stored copy after the source is gone.
TEST_F(PostEntryWindowTest, ANewPostWithTwoAttachmentsAndItsUpdateWriteEveryFileExactly) {
  // Without a registered window no message could arrive, and the later check that none came would
  // prove nothing.
  ASSERT_TRUE(viewer_.IsRegistered());
  const std::string a = net_.Write("home/a.txt", "first");
  const std::string b = net_.Write("home/b.bin", "second");
  Open(0, 0);
  EXPECT_EQ(Control<QLabel>(V::kBoardName)->text(), QStringLiteral("お知らせ"));
  // 登録 stays disabled on the empty form. Other tests fill in the title alone and can register, so
  // the expiry is not needed for it.
  EXPECT_FALSE(frame_->Action(V::kIdRegisterPost)->isEnabled());
  Fill("計画", "2025", "4", "30");
  EXPECT_TRUE(frame_->Action(V::kIdRegisterPost)->isEnabled());
  Control<QCheckBox>(V::kImportant)->setChecked(true);
  Control<CTextFileEdit>(V::kWrappedBody)->setPlainText("x\ny");
  Attach(a, true, "計画");
  // Cancelling the title dialog does not cancel the attachment: it is still added, and with the
  // typed title.
  Attach(b, false, "typed");
  EXPECT_EQ(Lines(), (std::vector<std::string>{a, b}));
  Control<QPushButton>(1004)->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"計画", "typed"}));
  // Set up before 登録, so that any message box is recorded here and can be checked.
  test::MessageCapture boxes;
  Register();
  ASSERT_TRUE(Closes());
  EXPECT_TRUE(boxes.Shown().empty());

  // The byte at offset 2 is 3 for an important post. The number 1 stands twice at offset 36. The
  // two dates count differently: the written time has its year from 1900, 125 for 2025, while the
  // expiry has the full year. Both count months from 0, so the typed 4 is stored as 3.
  const std::string record = Bytes(256, {{1, "\x03\x03"}, {12, Le16({12})}, {14, kYamada},
                                         {36, Le16({1, 1})}, {40, kWritten},
                                         {76, ShiftedBytes(kPlan)},
                                         {170, Le16({0, 0, 0, 30, 3, 2025})}});
  // The whole folder is compared, so a leftover temporary file would fail the test as well as a
  // missing one.
  EXPECT_EQ(ListFolder(Board()),
            (std::vector<std::string>{"att0001.txt", "att0002.bin", "bbs0001.chk", "bbs0001.txt",
                                      "bbslst.qor", "bbsnum.qor", "chk0012.chk", "fil0001.lst",
                                      "filnum.qor", "sav0001.qor"}));
  EXPECT_EQ(ReadBytes(Board("bbslst.qor")), record);
  EXPECT_EQ(ReadBytes(Board("sav0001.qor")), record);
  // The counter file holds the last number given out, not the next one.
  EXPECT_EQ(ReadBytes(Board("bbsnum.qor")), Le16({1}));
  // The edit's single line feed is stored as a carriage return and line feed.
  EXPECT_EQ(ReadBytes(Board("bbs0001.txt")), ShiftedBytes("x\r\ny"));
  EXPECT_EQ(ReadBytes(Board("fil0001.lst")),
            AttachmentEntry(a, kPlan, Board("att0001.txt")) +
                AttachmentEntry(b, "typed", Board("att0002.bin")));
  EXPECT_EQ(ReadBytes(Board("att0001.txt")), "first");
  EXPECT_EQ(ReadBytes(Board("att0002.bin")), "second");
  // Attachments have a counter of their own, separate from the post numbers, and two of them were
  // stored.
  EXPECT_EQ(ReadBytes(Board("filnum.qor")), Le16({2}));
  EXPECT_EQ(ReadBytes(Board("bbs0001.chk")), kReaderEntry);
  // The author's read marks are one bit per post in a file of 2000 bytes. Writing post 1 marks it
  // read for its author, which sets the lowest bit of the first byte and nothing else.
  EXPECT_EQ(ReadBytes(Board("chk0012.chk")), std::string(1, '\x01') + std::string(1999, '\0'));
  // Messages arrive through the event loop, so it has to run once before an empty list means that
  // none was sent.
  QCoreApplication::processEvents();
  EXPECT_TRUE(received_.empty());

  // The update shows the post with its kept attachments' own sources; their bytes come from
  // the stored copies.
  std::filesystem::remove(b);
  Open(1, 1);
  EXPECT_EQ(Edit(V::kTitle)->text(), QStringLiteral("計画"));
  EXPECT_EQ(Edit(V::kYear)->text() + "/" + Edit(V::kMonth)->text() + "/" + Edit(V::kDay)->text(),
            QStringLiteral("2025/4/30"));
  EXPECT_TRUE(Control<QCheckBox>(V::kImportant)->isChecked());
  EXPECT_EQ(view_->VisibleBodyEdit()->toPlainText(), QStringLiteral("x\ny"));
  // The reopened form shows source paths again; the switch to titles before the first 登録 is not
  // kept. The removed source of b is still listed.
  EXPECT_EQ(Lines(), (std::vector<std::string>{a, b}));
  EXPECT_TRUE(Control<QPushButton>(1004)->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(1003)->isEnabled());
  // Row 0 is a.txt. Selecting it enables 削除, and removing it clears the selection, so the button
  // is disabled again although b.bin remains.
  Attachments()->setCurrentRow(0);
  EXPECT_TRUE(Control<QPushButton>(1003)->isEnabled());
  Control<QPushButton>(1003)->click();
  EXPECT_FALSE(Control<QPushButton>(1003)->isEnabled());
  Fill("予定", "2025", "5", "1");
  Control<QCheckBox>(V::kImportant)->setChecked(false);
  Control<CTextFileEdit>(V::kWrappedBody)->setPlainText("z");
  Register();
  ASSERT_TRUE(Closes());
  EXPECT_TRUE(boxes.Shown().empty());
  // The comparison with a list of one also fails if the viewer is told twice.
  EXPECT_TRUE(test::WaitFor([this] { return received_ == std::vector<quint32>{WM_RELOAD_POST}; }));

  // The kept attachment is not left in place here: b moves from att0002.bin to att0003.bin, and
  // both old copies are gone. Numbers already given out are not used again, so the counter goes on
  // to 3.
  EXPECT_EQ(ListFolder(Board()),
            (std::vector<std::string>{"att0003.bin", "bbs0001.chk", "bbs0001.txt", "bbslst.qor",
                                      "bbsnum.qor", "chk0012.chk", "fil0001.lst", "filnum.qor",
                                      "sav0001.qor"}));
  // Number, author and written time stay those of the first writing. Type, title and expiry
  // change: without the tick the type is 2, and 1 May is stored as day 1, month 4.
  const std::string updated = Bytes(256, {{1, "\x03\x02"}, {12, Le16({12})}, {14, kYamada},
                                          {36, Le16({1, 1})}, {40, kWritten},
                                          {76, ShiftedBytes("\x97\x5C\x92\xE8")},
                                          {170, Le16({0, 0, 0, 1, 4, 2025})}});
  EXPECT_EQ(ReadBytes(Board("bbslst.qor")), updated);
  // This file keeps the record as it was first posted; an update does not touch it.
  EXPECT_EQ(ReadBytes(Board("sav0001.qor")), record);
  EXPECT_EQ(ReadBytes(Board("bbs0001.txt")), ShiftedBytes("z"));
  EXPECT_EQ(ReadBytes(Board("fil0001.lst")),
            AttachmentEntry(b, "typed", Board("att0003.bin")));
  EXPECT_EQ(ReadBytes(Board("att0003.bin")), "second");
  EXPECT_EQ(ReadBytes(Board("filnum.qor")), Le16({3}));
  // The author is already in the reader file, so the update adds no second entry.
  EXPECT_EQ(ReadBytes(Board("bbs0001.chk")), kReaderEntry);
}

// An update that leaves the attachments alone keeps the stored ones untouched, and an
// emptied body (asked about, then confirmed) deletes the stored body.
TEST_F(PostEntryWindowTest, AnUpdateWithAnEmptiedBodyDeletesItAndKeepsUntouchedAttachments) {
  const std::string a = net_.Write("home/a.txt", "first");
  Open(0, 0);
  Fill("t", "", "", "");
  Control<CTextFileEdit>(V::kWrappedBody)->setPlainText("body");
  Attach(a, true, "");
  Register();
  ASSERT_TRUE(Closes());
  // Taken before the update, to show afterwards that the list file did not change by a byte.
  const std::string list = ReadBytes(Board("fil0001.lst"));

  Open(1, 1);
  EXPECT_EQ(Edit(V::kYear)->text(), QString());
  // 折返し carries the body over; the shown edit is the one that counts.
  frame_->RunCommand(V::kWrapSwitch);
  ASSERT_EQ(view_->VisibleBodyEdit(), Control<CTextFileEdit>(V::kUnwrappedBody));
  EXPECT_EQ(view_->VisibleBodyEdit()->toPlainText(), QStringLiteral("body"));
  view_->VisibleBodyEdit()->clear();
  // The answers are used in order: the first 登録 gets Cancel, the second one OK.
  test::MessageCapture boxes({MessageAnswer::kCancel, MessageAnswer::kOk});
  Register();
  ASSERT_EQ(boxes.Texts(), std::vector<std::string>{V::kEmptyBodyQuestion});
  EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　掲示板登録");
  EXPECT_EQ(boxes.Shown()[0].buttons, MessageButtons::kOkCancel);
  EXPECT_TRUE(frame_->isVisible());
  // Cancel comes before anything is written, so the old body is still there.
  EXPECT_TRUE(test::Exists(Board("bbs0001.txt")));
  Register();
  ASSERT_TRUE(Closes());
  EXPECT_FALSE(test::Exists(Board("bbs0001.txt")));
  // With no attachment added or removed, the stored copy keeps its number. The test above shows
  // the other case, where removing one gave the remaining one a new number.
  EXPECT_EQ(ReadBytes(Board("fil0001.lst")), list);
  EXPECT_EQ(ReadBytes(Board("att0001.txt")), "first");
}

// With AddCheck 0 in the user settings an empty body is not asked about: the post has no
// body file.
TEST_F(PostEntryWindowTest, WithoutTheEmptyBodyCheckAPostWithoutBodyIsWrittenUnasked) {
  // Has to exist before the form is opened on this user folder, so that the setting counts
  // wherever it is read.
  WriteBytes(net_ / "012/qor.ini", "[Environment]\r\nAddCheck=0\r\n");
  Open(0, 0);
  Fill("t", "", "", "");
  test::MessageCapture boxes;
  Register();
  ASSERT_TRUE(Closes());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(test::Exists(Board("bbslst.qor")));
  EXPECT_FALSE(test::Exists(Board("bbs0001.txt")));
}

// Both body edits refuse, as it is typed, what the body file cannot store; the post then
// holds what was kept.
TEST_F(PostEntryWindowTest, TheBodyEditsRefuseWhatCannotBeStored) {
  Open(0, 0);
  Fill("t", "", "", "");
  // Runs through both edits in turn and leaves the unwrapped one shown, so that is the body the
  // post is written from.
  for (int id : {V::kWrappedBody, V::kUnwrappedBody}) {
    SCOPED_TRACE(id);
    if (view_->VisibleBodyEdit() != Control<CTextFileEdit>(id)) frame_->RunCommand(V::kWrapSwitch);
    ASSERT_EQ(view_->VisibleBodyEdit(), Control<CTextFileEdit>(id));
    // 折返し brought the text of the first round along, so the second round must clear it to start
    // empty.
    view_->VisibleBodyEdit()->clear();
    // Each piece is inserted on its own, so a refusal costs only that piece. The emoji has no
    // CP932 code and is dropped, while the wave dash is kept and becomes the two bytes 81 60 in
    // the file.
    for (const char* typed : {"x", "\xF0\x9F\x98\x80", "y", "〜"}) view_->VisibleBodyEdit()->insertPlainText(typed);
    EXPECT_EQ(view_->VisibleBodyEdit()->toPlainText(), QStringLiteral("xy〜"));
  }
  test::MessageCapture boxes;
  Register();
  ASSERT_TRUE(Closes());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(ReadBytes(Board("bbs0001.txt")), ShiftedBytes("xy\x81\x60"));
}

// Every refusal tells its text, writes nothing and keeps the window open; an expiry that
// is refused puts the caret into the text at fault.
TEST_F(PostEntryWindowTest, RefusalsAreToldWriteNothingAndKeepTheWindowOpen) {
  // Each row names the first field at fault. A year of 25 fails by itself; 1998 with nothing after
  // it fails on the missing month; month 13 has a message of its own; 30 February has a valid year
  // and month, so the day is to blame.
  const struct {
    const char *year, *month, *day;
    const char* message;
    int focus;
  } expiries[] = {
      {"25", "1", "1", "有効期限を正しく指定して下さい", V::kYear},
      {"1998", "", "", "有効期限を正しく指定して下さい", V::kMonth},
      {"2025", "13", "1", "月を正しく指定して下さい", V::kMonth},
      {"2025", "2", "30", "有効期限を正しく指定して下さい", V::kDay},
  };
  Open(0, 0);
  // With a body in place the empty-body question cannot come up and mix with the refusals.
  Control<CTextFileEdit>(V::kWrappedBody)->setPlainText("body");
  for (const auto& c : expiries) {
    SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
    Fill("t", c.year, c.month, c.day);
    // Puts the caret somewhere else first, so that finding it in the faulty field shows the
    // refusal moved it.
    Edit(V::kTitle)->setFocus();
    test::MessageCapture boxes;
    Register();
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(boxes.Shown()[0].caption, "");
    EXPECT_EQ(frame_->focusWidget(), Edit(c.focus));
    // The faulty text is selected as a whole, ready to be typed over. For the missing month both
    // sides are empty.
    EXPECT_EQ(Edit(c.focus)->selectedText(), Edit(c.focus)->text());
    EXPECT_TRUE(frame_->isVisible());
    // The expiry is checked before a number is drawn: not even the counter file exists.
    EXPECT_EQ(ListFolder(Board()), std::vector<std::string>{});
  }

  // A counter that gives no number.
  std::filesystem::create_directory(Board("bbsnum.qor"));
  Fill("t", "", "", "");
  {
    test::MessageCapture boxes;
    Register();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kPostNumberFailedMessage});
  }
  // Gives a close that is still waiting in the event loop the chance to happen before the window
  // is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame_->isVisible());
  EXPECT_EQ(ListFolder(Board()), std::vector<std::string>{"bbsnum.qor"});
  // Cleared away, since the folder listings below expect only the list and the body.
  std::filesystem::remove(Board("bbsnum.qor"));

  // Updates of another author's post and of a post that was deleted meanwhile.
  const std::string post = Bytes(256, {{1, "\x03\x02"}, {12, Le16({13})}, {36, Le16({1, 1})},
                                       {76, ShiftedBytes("other")}});
  WriteBytes(Board("bbslst.qor"), post);
  WriteBytes(Board("bbs0001.txt"), ShiftedBytes("theirs"));
  const struct {
    int number;
    bool deleteFirst;
    const char* message;
  } updates[] = {{1, false, kNotOwnPostMessage}, {1, true, kPostGoneMessage}};
  for (const auto& c : updates) {
    SCOPED_TRACE(c.message);
    Open(1, c.number);
    // Another author's post still loads into the form; whose it is gets checked only at 登録.
    EXPECT_EQ(Edit(V::kTitle)->text(), QStringLiteral("other"));
    // Emptied after the form has loaded the post, as if it were deleted while the user was typing.
    if (c.deleteFirst) WriteBytes(Board("bbslst.qor"), "");
    Control<CTextFileEdit>(V::kWrappedBody)->setPlainText("mine");
    Attach(net_.Write("home/c.txt", "c"), true, "");
    test::MessageCapture boxes;
    Register();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame_->isVisible());
    // No attachment copy and no attachment counter appear, so the refusal comes before the chosen
    // file is copied.
    EXPECT_EQ(ListFolder(Board()), (std::vector<std::string>{"bbs0001.txt", "bbslst.qor"}));
    EXPECT_EQ(ReadBytes(Board("bbslst.qor")), c.deleteFirst ? "" : post);
    EXPECT_EQ(ReadBytes(Board("bbs0001.txt")), ShiftedBytes("theirs"));
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(received_.empty());
}

// A post list that another PC holds for every retry (a purge that does not end) is told
// and keeps the window open; once it is free, the next 登録 appends the post.
TEST_F(PostEntryWindowTest, AnAppendThatCannotHaveTheListIsToldAndTheNextTryWrites) {
  // The list must already exist for the other process to hold it.
  WriteBytes(Board("bbslst.qor"), "");
  Open(0, 0);
  Fill("t", "", "", "");
  Control<CTextFileEdit>(V::kWrappedBody)->setPlainText("body");
  {
    bool held = false;
    // The hold lasts as long as this object, so the end of the block frees the list for the second
    // try.
    auto holder = test::HoldFile(Board("bbslst.qor"), 0x12, &held);
    ASSERT_TRUE(held);
    test::MessageCapture boxes;
    Register();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Board("bbslst.qor") + kPostWriteFailedSuffix});
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame_->isVisible());
  EXPECT_EQ(ReadBytes(Board("bbslst.qor")), "");
  // The counter file shows that a number was drawn before the append failed. No body or read mark
  // was written for it.
  EXPECT_EQ(ListFolder(Board()), (std::vector<std::string>{"bbslst.qor", "bbsnum.qor"}));
  test::MessageCapture boxes;
  Register();
  ASSERT_TRUE(Closes());
  EXPECT_TRUE(boxes.Shown().empty());
  ItemList posts;
  ASSERT_EQ(LoadPostList(posts, Board(kPostListName), "012"), 1);
  // One record only: the failed try left nothing behind in the list.
  ASSERT_EQ(posts.GetSize(), 1);
  // The body is looked up by the number in the record, because the failed try had already drawn
  // from the counter.
  EXPECT_EQ(ReadBytes(Board(PostBodyName(posts.GetAt(0).numberB))), ShiftedBytes("body"));
}

}  // namespace
}  // namespace qor
