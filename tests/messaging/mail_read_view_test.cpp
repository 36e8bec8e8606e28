// The mail viewers' form in this process: what each viewer shows of a mail with and without
// attachments and of a confidential one, the attachment lines, a gone mail, and the
// printout of a long mail.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>
#include <cstdlib>

#include <gtest/gtest.h>

#include "framework/program_table.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "messaging/mail/widgets/qor_mail_read_doc.h"
#include "messaging/mail/widgets/qor_mail_read_view.h"
#include "messaging/support/mail_bytes.h"
#include "support/control_lookup.h"
#include "support/file_dialog_call.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace qor {
namespace {

using test::FindControl;
using test::WriteBytes;
using View = CQorMailReadView;

// Takes the desktop's "open" of file URLs while it lives.
class OpenedFiles : public QObject {
  Q_OBJECT
 public:
  OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QStringList paths;
 public slots:
  void Open(const QUrl& url) { paths << url.toLocalFile(); }
};

// One viewer's frame with its form, initially updated at 600 × 400.
struct Viewer {
  Viewer(const char* program, const ConnectArgs& args)
      : context(program, args, test::TestUser(1, "Yamada")),
        doc(context),
        frame(*FindProgram(program), args.UserSettingsPath()) {
    EXPECT_TRUE(frame.Create());
    view = new View(&frame, &doc);
    frame.SetView(view);
    view->resize(600, 400);
    view->OnInitialUpdate();
  }
  template <class T>
  T* Control(int id) { return FindControl<T>(frame, id); }
  QString Text(int id) {
    if (auto* label = frame.findChild<QLabel*>(QString::number(id))) return label->text();
    return Control<QLineEdit>(id)->text();
  }
  QStringList Lines() {
    QStringList lines;
    auto* list = Control<QListWidget>(View::kAttachments);
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  bool Shown(int id) { return !Control<QWidget>(id)->isHidden(); }
  QStringList Menus() {
    QStringList titles;
    for (QAction* menu : frame.menuBar()->actions()) titles << menu->text();
    return titles;
  }

  test::TestContext context;
  CQorMailReadDoc doc;
  CQorFrame frame;
  View* view;
};

class MailReadViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    args_.userFolder = folder_.Path() + "/";
    args_.iniName = "qor.ini";
    args_.receivedNumber = 7;
    args_.sentNumber = 5;
    args_.loginName = "yamada";
  }

  test::TempFolder folder_;
  ConnectArgs args_;
};

// The sample of each kind on each side: the texts, both body edits (the wrapping one shown),
// the attachment controls and where the body begins. A confidential mail reads like a plain one.
TEST_F(MailReadViewTest, EachViewerShowsTheMailOfEachKind) {
  const struct {
    const char* program;
    int type;
    bool attachments;
    const char* peer;
    QStringList lines;
    std::vector<int> shown, hidden;
    int bodyTop;
  } cases[] = {
      {"QorRMail", 2, true, "Suzuki様から", {"Alpha", "C:\\docs\\zeta.txt"},
       {1001, 1004, 1006, 1007, 1015}, {}, 139},
      {"QorRMail", 3, false, "Suzuki様から", {}, {}, {1001, 1004, 1006, 1007, 1015}, 80},
      {"QorSMail", 3, true, "Suzuki様へ", {"Alpha", "C:\\docs\\zeta.txt"}, {1001, 1004, 1015},
       {}, 139},
      {"QorSMail", 2, false, "Suzuki様へ", {}, {1001}, {1004, 1015}, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " type " + std::to_string(c.type));
    test::TempFolder fresh;
    args_.userFolder = fresh.Path() + "/";
    test::WriteSampleMails(fresh.Path(), c.type, c.attachments);
    Viewer viewer(c.program, args_);
    EXPECT_EQ(viewer.Text(View::kDate), "2024/06/15 09:30");
    EXPECT_EQ(viewer.Text(View::kPeer), c.peer);
    EXPECT_EQ(viewer.Text(View::kSubject), "Plan");
    for (int id : {View::kWrappedBody, View::kUnwrappedBody}) {
      EXPECT_EQ(viewer.Control<QPlainTextEdit>(id)->toPlainText(), test::kSampleBody);
    }
    EXPECT_TRUE(viewer.Shown(View::kWrappedBody));
    EXPECT_FALSE(viewer.Shown(View::kUnwrappedBody));
    EXPECT_EQ(viewer.Lines(), c.lines);
    for (int id : c.shown) EXPECT_TRUE(viewer.Shown(id)) << id;
    for (int id : c.hidden) EXPECT_FALSE(viewer.Shown(id)) << id;
    EXPECT_EQ(viewer.Control<QWidget>(View::kWrappedBody)->geometry().top(), c.bodyTop);
    EXPECT_EQ(viewer.Control<QWidget>(View::kCopy)->geometry().top(), c.bodyTop);
    EXPECT_EQ(viewer.doc.Title(), c.program == std::string("QorRMail") ? "Yamada" : "yamada");
  }
}

TEST_F(MailReadViewTest, TheReceivedViewerAnswersAndTheSentOneOnlyShows) {
  test::WriteSampleMails(folder_.Path(), 2, true);
  Viewer received("QorRMail", args_);
  EXPECT_EQ(received.Menus(), (QStringList{"ﾌｧｲﾙ(&F)", "表示(&V)", "編集(&E)", "ﾍﾙﾌﾟ(&H)"}));
  QStringList tools;
  for (QAction* action : received.frame.ToolBar()->actions()) {
    if (!action->isSeparator()) tools << action->objectName();
  }
  EXPECT_EQ(tools, (QStringList{"32771", "32772", "32773", "32776", "32777", "57634", "57607",
                                "57664", "57669"}));
  Viewer sent("QorSMail", args_);
  EXPECT_EQ(sent.Menus(), (QStringList{"表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
  for (int id : {View::kSave, View::kOpen}) {
    EXPECT_EQ(sent.frame.findChild<QWidget*>(QString::number(id)), nullptr);
  }
  for (int id : {32772, 32773, 32776, 32777}) EXPECT_EQ(sent.frame.Action(id), nullptr) << id;
  EXPECT_EQ(sent.frame.Action(View::kIdSentFont)->text(), "ﾌｫﾝﾄ(&F)...");
  EXPECT_EQ(sent.Control<QWidget>(View::kToggle)->geometry().top(), 80);
}

// The quick reply runs under the wait cursor up to its last message, and gives it back after.
TEST_F(MailReadViewTest, TheQuickReplySendsUnderTheWaitCursor) {
  test::WriteSampleMails(folder_.Path(), 2, true);
  Viewer received("QorRMail", args_);
  test::MessageCapture boxes;
  std::vector<int> cursors;
  boxes.OnShown([&cursors] {
    const QCursor* cursor = QApplication::overrideCursor();
    cursors.push_back(cursor ? cursor->shape() : -1);
  });
  ASSERT_TRUE(received.frame.RunCommand(32776));
  ASSERT_FALSE(cursors.empty());
  for (int shape : cursors) EXPECT_EQ(shape, Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The list sorts its lines; 実行 and 複写 act on the attachment of the selected line from its
// stored copy, also after 切換, and do nothing without a selection.
TEST_F(MailReadViewTest, OpenAndSaveActOnTheAttachmentOfTheSelectedLine) {
  test::WriteSampleMails(folder_.Path(), 2, true);
  Viewer viewer("QorRMail", args_);
  auto* open = viewer.Control<QPushButton>(View::kOpen);
  auto* save = viewer.Control<QPushButton>(View::kSave);
  EXPECT_FALSE(open->isEnabled());
  EXPECT_FALSE(save->isEnabled());
  OpenedFiles opened;
  viewer.frame.RunCommand(View::kOpen);
  EXPECT_TRUE(opened.paths.isEmpty());
  auto* list = viewer.Control<QListWidget>(View::kAttachments);
  list->setCurrentRow(0);  // "Alpha", the second attachment
  EXPECT_TRUE(open->isEnabled());
  EXPECT_TRUE(save->isEnabled());
  open->click();
  const std::string target = folder_ / "saved.txt";
  EXPECT_TRUE(test::CallWithFileDialog([&] { save->click(); }, [&](QFileDialog* dialog) {
    EXPECT_TRUE(dialog->selectedFiles().value(0).endsWith("/plan.txt"));
    test::TypeFileName(dialog, QString::fromStdString(target));
    static_cast<QDialog*>(dialog)->accept();
  }));
  EXPECT_EQ(test::ReadBytes(target), "plan");
  viewer.Control<QPushButton>(View::kToggle)->click();
  EXPECT_EQ(viewer.Lines(), (QStringList{"C:\\docs\\plan.txt", "C:\\docs\\zeta.txt"}));
  list->setCurrentRow(1);
  emit list->itemDoubleClicked(list->item(1));
  EXPECT_EQ(opened.paths, (QStringList{QString::fromStdString(folder_ / "att0002.txt"),
                                       QString::fromStdString(folder_ / "att0001.txt")}));
}

// 折返し shows the other edit and コピー copies from the one shown.
TEST_F(MailReadViewTest, WrapSwitchShowsTheOtherEdit) {
  test::WriteSampleMails(folder_.Path(), 2, false);
  Viewer viewer("QorRMail", args_);
  viewer.Control<QPushButton>(View::kWrapSwitch)->click();
  EXPECT_FALSE(viewer.Shown(View::kWrappedBody));
  EXPECT_TRUE(viewer.Shown(View::kUnwrappedBody));
  EXPECT_EQ(viewer.view->VisibleBodyEdit()->objectName(), "1014");
  viewer.Control<QPushButton>(View::kWrapSwitch)->click();
  EXPECT_EQ(viewer.view->VisibleBodyEdit()->objectName(), "1005");
}

// Each viewer takes its font from its own section of the machine settings and gives it to
// the date, peer, subject, attachment list and both body edits.
TEST_F(MailReadViewTest, EachViewerTakesTheFontOfItsOwnSection) {
  test::WriteSampleMails(folder_.Path(), 2, true);
  test::TempFolder win;
  setenv("QOR_WINDIR", win.Path().c_str(), 1);
  const std::string settings = "[RcvMail]\r\nHeight=-20\r\nWeight=700\r\nFaceName=Mincho\r\n"
                               "[SndMail]\r\nHeight=-20\r\nWeight=400\r\nFaceName=Gothic\r\n";
  WriteBytes(win / "qor.ini", settings);
  for (const auto& [program, face] : {std::pair{"QorRMail", "Mincho"}, {"QorSMail", "Gothic"}}) {
    Viewer viewer(program, args_);
    for (int id : {1150, 1151, 1000, 1015, 1005, 1014}) {
      EXPECT_EQ(viewer.Control<QWidget>(id)->font().family().toStdString(), face) << program << id;
    }
    viewer.view->OnDestroyView();
  }
  unsetenv("QOR_WINDIR");
  EXPECT_EQ(test::ReadBytes(win / "qor.ini"), settings) << "an unchanged font is not written";
}

// A mail whose record is gone says so and shows nothing, on both sides.
TEST_F(MailReadViewTest, AGoneMailIsToldAndNotShown) {
  test::WriteSampleMails(folder_.Path(), 2, true);
  args_.receivedNumber = 9;
  args_.sentNumber = 9;
  for (const char* program : {"QorRMail", "QorSMail"}) {
    test::MessageCapture boxes;
    Viewer viewer(program, args_);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"このメールは削除されたため表示できません。"});
    EXPECT_EQ(viewer.Text(View::kPeer), "");
    EXPECT_EQ(viewer.Control<QPlainTextEdit>(View::kWrappedBody)->toPlainText(), "");
    EXPECT_TRUE(viewer.Lines().isEmpty());
    EXPECT_TRUE(test::WaitFor([&] { return viewer.frame.IsClosed(); })) << program;
  }
}

// The pages of a PDF as pdftotext gives their text.
QStringList PdfPages(const std::string& pdf, const std::string& text) {
  const std::string command = "pdftotext -layout '" + pdf + "' '" + text + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  QStringList pages = QString::fromStdString(test::ReadBytes(text)).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// A printed line without its spacing, which pdftotext gives in its own way (and some kanji as
// their radicals' code points).
QString Squeezed(const QString& text) {
  QString line = text.normalized(QString::NormalizationForm_KC);
  line.removeIf([](QChar c) { return c.isSpace(); });
  return line;
}

// A body of 130 lines: every page carries the header, every line is printed once and in
// order, and every page has its footer.
TEST_F(MailReadViewTest, ALongMailPrintsEveryLineWithTheHeaderOnEveryPage) {
  test::WriteSampleMails(folder_.Path(), 2, false);
  std::string body;
  for (int i = 1; i <= 130; ++i) body += "body" + std::to_string(i) + "\r\n";
  WriteBytes(folder_ / "rcv0007.txt", test::Shifted(body));
  Viewer viewer("QorRMail", args_);
  const std::string pdf = folder_ / "mail.pdf";
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setPageSize(QPageSize(QPageSize::A5));
    ASSERT_TRUE(viewer.view->PrintMail(&writer));
  }
  const QStringList pages = PdfPages(pdf, folder_ / "mail.txt");
  ASSERT_GE(pages.size(), 2) << "130 lines on A5";
  int next = 1;
  for (int page = 0; page < pages.size(); ++page) {
    QStringList lines = pages[page].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(Squeezed(lines[0]), Squeezed("送信日時：2024/06/15 09:30"));
    EXPECT_EQ(Squeezed(lines[1]), Squeezed("送信者　：Suzuki様から"));
    EXPECT_EQ(Squeezed(lines[2]), Squeezed("表題　　：Plan"));
    EXPECT_EQ(lines.back().trimmed(), QStringLiteral("Page %1").arg(page + 1));
    for (int i = 3; i + 1 < lines.size(); ++i) {
      EXPECT_EQ(lines[i].trimmed(), QStringLiteral("body%1").arg(next)) << "page " << page + 1;
      ++next;
    }
  }
  EXPECT_EQ(next, 131);
}

}  // namespace
}  // namespace qor

#include "mail_read_view_test.moc"
