/*
 * Shows one mail that the document has already loaded, in a form shared by the received and the
 * sent viewer. A MailViewerForm chosen in the constructor decides which controls, commands and
 * menus exist; controls that only the received side has stay null on the sent side. The
 * constructor builds controls and commands, and OnInitialUpdate then loads the font, lays out the
 * form and fills it, or closes the viewer when the record is gone. Answers, attachments and
 * settings go through the document's MailReading, while printing takes its text from the controls.
 */
#include "messaging/mail/widgets/qor_mail_read_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>

#include "framework/command_ids.h"
#include "framework/widgets/attachment_actions.h"
#include "framework/widgets/body_print_job.h"
#include "framework/widgets/button_commands.h"
#include "framework/widgets/copy_command.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "framework/widgets/wait_cursor.h"
#include "messaging/common/widgets/gone_item.h"
#include "messaging/mail/widgets/qor_mail_read_doc.h"
#include "platform/window_messages.h"
#include "messaging/common/window_poster.h"

namespace qor {

// How the two viewers differ.
struct MailViewerForm {
  const char* fontSection;
  int fontCommand;
  bool answers;          // reply, quick replies, 複写 and 実行, the ﾌｧｲﾙ and 編集 menus
  bool hidesLabel;       // "添付" goes with the attachment controls of a mail without any
  const char* peerLabel;  // the printout's second header line
};

namespace {

// The view keeps a reference to one of these two constants, so they must outlive it. The sent
// side's font command has the same number, 32771, as the reply command; they do not meet, because
// the reply commands are added on the received side only.
constexpr MailViewerForm kReceivedForm{"RcvMail", CQorMailReadView::kIdReceivedFont, true, true,
                                       "送信者　："};
constexpr MailViewerForm kSentForm{"SndMail", CQorMailReadView::kIdSentFont, false, false,
                                   "宛先　　："};

// The tool-bar commands of the received side: id, text and prompt.
struct AnswerCommand {
  int id;
  const char* text;
};
// The order here is the order on the tool bar, as each action is inserted just before the About
// action.
constexpr AnswerCommand kAnswerCommands[] = {
    {CQorMailReadView::kIdReply, "返信"},
    {CQorMailReadView::kIdQuotedReply, "引用付き返信"},
    {CQorMailReadView::kIdForward, "転送"},
    {CQorMailReadView::kIdOkMail, "ＯＫメール送信"},
    {CQorMailReadView::kIdNgMail, "ＮＧメール送信"},
};

// The printout's header lines hold the body back by this many line heights on each page
// (three header lines, an empty line, and room for the footer).
constexpr int kPrintHeaderLines = 6;

CTextFileEdit* BodyEditControl(QWidget* form, int id, bool wraps) {
  auto* edit = new CTextFileEdit(form);
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(true);
  edit->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  return edit;
}

}  // namespace

// form_ must be set before font_, which reads its section name from it; the member order in the
// class ensures this.
CQorMailReadView::CQorMailReadView(CQorFrame* frame, CQorMailReadDoc* document)
    : frame_(frame),
      document_(document),
      form_(document->Side() == MailSide::kReceived ? kReceivedForm : kSentForm),
      font_(form_.fontSection, document->Args().iniName) {
  setObjectName(QString::number(kDialogId));
  date_ = PlainLabel(QString(), this, kDate);
  peer_ = PlainLabel(QString(), this, kPeer);
  PlainLabel(QStringLiteral("表題"), this)->setGeometry(5, 50, 38, 20);
  subject_ = new QLineEdit(this);
  subject_->setObjectName(QString::number(kSubject));
  subject_->setReadOnly(true);
  attachmentLabel_ = PlainLabel(QStringLiteral("添付"), this, kAttachmentLabel);
  attachmentLabel_->setGeometry(5, 80, 38, 20);
  attachments_ = new QListWidget(this);
  attachments_->setObjectName(QString::number(kAttachments));
  attachments_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Sorting means that a row number is not an attachment index. FillAttachmentList stores the
  // index in each item for that reason.
  attachments_->setSortingEnabled(true);
  // On the sent side save_ and open_ stay null, and layout and filling test for that.
  if (form_.answers) {
    save_ = DialogButton(this, kSave, QStringLiteral("複写"));
    open_ = DialogButton(this, kOpen, QStringLiteral("実行"));
    save_->setEnabled(false);
    open_->setEnabled(false);
    connect(save_, &QPushButton::clicked, this, &CQorMailReadView::OnSaveAttachment);
    connect(open_, &QPushButton::clicked, this, &CQorMailReadView::OnOpenAttachment);
    connect(attachments_, &QListWidget::itemDoubleClicked, this,
            &CQorMailReadView::OnOpenAttachment);
    connect(attachments_, &QListWidget::itemSelectionChanged, this, [this] {
      save_->setEnabled(true);
      open_->setEnabled(true);
    });
  }
  toggle_ = DialogButton(this, kToggle, QStringLiteral("切換"));
  connect(toggle_, &QPushButton::clicked, this, &CQorMailReadView::OnToggleAttachmentDisplay);
  wrapped_ = BodyEditControl(this, kWrappedBody, true);
  unwrapped_ = BodyEditControl(this, kUnwrappedBody, false);
  unwrapped_->hide();
  copy_ = DialogButton(this, kCopy, QStringLiteral("コピー"));
  connect(copy_, &QPushButton::clicked, this, [this] { VisibleBodyEdit()->copy(); });
  wrapSwitch_ = DialogButton(this, kWrapSwitch, QStringLiteral("折返し"));
  connect(wrapSwitch_, &QPushButton::clicked, this, &CQorMailReadView::OnWrapSwitch);
  // Comes last because it registers the buttons and connects to the edits created above.
  AddCommands();
}

CQorMailReadView::~CQorMailReadView() = default;

void CQorMailReadView::AddCommands() {
  QAction* font = frame_->AddCommand(form_.fontCommand, QStringLiteral("ﾌｫﾝﾄ(&F)..."));
  connect(font, &QAction::triggered, this, &CQorMailReadView::OnViewFont);
  QAction* print = frame_->AddCommand(kIdFilePrint, QStringLiteral("印刷(&P)...\tCtrl+P"));
  connect(print, &QAction::triggered, this, [this] { OnPrint(kIdFilePrint); });
  connect(frame_->AddCommand(kIdFilePrintDirect, QStringLiteral("印刷")), &QAction::triggered,
          this, [this] { OnPrint(kIdFilePrintDirect); });
  QAction* preview = frame_->AddCommand(kIdFilePrintPreview, QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"));
  connect(preview, &QAction::triggered, this, [this] { OnPrint(kIdFilePrintPreview); });
  // Runs after the print action exists, since it looks that action up, and before BuildMenus,
  // whose edit menu names the copy command. It also fills the tool bar before print is inserted,
  // so print ends up between the answer and copy group and About.
  if (form_.answers) AddReceivedMenus();
  frame_->ToolBar()->insertAction(frame_->Action(kIdAppAbout), print);
  AddButtonCommands(*frame_, {toggle_, save_, open_, copy_, wrapSwitch_});
  frame_->BindPaneKeys();

  // The received mail has ﾌｧｲﾙ and 編集 around 表示; both keep the exit under 表示 too.
  std::vector<FrameMenuLine> menus;
  // The menus are appended in display order: file, view, edit and help on the received side, view
  // and help on the sent side.
  if (form_.answers) {
    menus = {kFileMenu, {kIdFilePrint}, {kIdFilePrintPreview}, {kIdFilePrintSetup},
             {kMenuSeparator}, {kIdAppExit}};
  }
  menus.insert(menus.end(), {kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar},
                             {kMenuSeparator}, {form_.fontCommand}, {kMenuSeparator}, {kIdAppExit}});
  if (form_.answers) menus.insert(menus.end(), {kEditMenu, {kIdEditCopy}});
  menus.insert(menus.end(), {kHelpMenu, {kIdHelpFinder}, {kMenuSeparator}, {kIdAppAbout}});
  frame_->BuildMenus(menus);
}

void CQorMailReadView::AddReceivedMenus() {
  QAction* print = frame_->Action(kIdFilePrint);
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

  QAction* copy = frame_->AddCommand(kIdEditCopy, QStringLiteral("ｺﾋﾟｰ(&C)\tCtrl+C"));
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  connect(copy, &QAction::triggered, this, [this] { VisibleBodyEdit()->copy(); });
  // Either edit may be the visible one, so a selection change in both refreshes the copy command.
  for (CTextFileEdit* edit : {wrapped_, unwrapped_}) {
    connect(edit, &QPlainTextEdit::selectionChanged, this, &CQorMailReadView::UpdateCopyCommand);
  }
  UpdateCopyCommand();

  QToolBar* bar = frame_->ToolBar();
  QAction* about = frame_->Action(kIdAppAbout);
  for (const AnswerCommand& c : kAnswerCommands) {
    QAction* action = frame_->AddCommand(c.id, QString::fromUtf8(c.text));
    action->setStatusTip(QString::fromUtf8(c.text));
    bar->insertAction(about, action);
    if (c.id == kIdForward) bar->insertSeparator(about);
  }
  // Relies on the three answer ids being consecutive and in mode order: mode 3 gives 32771 + 3 - 1
  // = 32773, the forward command.
  for (int mode = 1; mode <= 3; ++mode) {
    connect(frame_->Action(kIdReply + mode - 1), &QAction::triggered, this,
            [this, mode] { StartComposerForReply(mode); });
  }
  connect(frame_->Action(kIdOkMail), &QAction::triggered, this, [this] { SendQuickAnswer(true); });
  connect(frame_->Action(kIdNgMail), &QAction::triggered, this, [this] { SendQuickAnswer(false); });
  bar->insertSeparator(about);
  bar->insertAction(about, copy);
  bar->insertSeparator(about);
}

void CQorMailReadView::OnInitialUpdate() {
  MailReading& reading = document_->Reading();
  reading.ReadMailSendSetting();
  if (font_.Load()) ApplyFont();
  // Set before the explicit resizeEvent call below; until then resize events leave the controls
  // unplaced.
  layoutReady_ = true;
  // Must be known before the layout, which moves the body up when there are no attachments.
  hasAttachments_ = reading.Attachments().GetSize() > 0;
  if (!hasAttachments_) {
    for (QWidget* control : {static_cast<QWidget*>(attachments_), static_cast<QWidget*>(toggle_),
                             static_cast<QWidget*>(save_), static_cast<QWidget*>(open_)}) {
      // The save and open buttons are null on the sent side.
      if (control) control->hide();
    }
    if (form_.hidesLabel) attachmentLabel_->hide();
  }
  // A null event asks for the layout alone, without the base class handling.
  resizeEvent(nullptr);
  // A missing record and an unreadable list both end here; the flag tells the closing helper which
  // of the two it was. ShowMail is not reached.
  if (!reading.Found()) {
    CloseGoneItemViewer(frame_, reading.Lookup() == RecordLookup::kBadFormat,
                        MailReading::kGoneText);
    return;
  }
  ShowMail();
}

void CQorMailReadView::ShowMail() {
  const MailReading& reading = document_->Reading();
  const ListRecord& record = reading.Record();
  date_->setText(QString::fromStdString(reading.DateText()));
  peer_->setText(QString::fromStdString(reading.PeerText()));
  subject_->setText(QString::fromStdString(record.GetTitle()));
  // Both edits get the same file, so switching the wrapping later needs no reload and either one
  // can supply the text.
  for (CTextFileEdit* edit : {wrapped_, unwrapped_}) {
    edit->LoadTextIntoEdit(reading.BodyPath(), record.type, false);
  }
  FillAttachmentList();
}

// Rebuilds the whole list box from the document's lines, at the first display and after each
// change of display mode.
void CQorMailReadView::FillAttachmentList() {
  attachments_->clear();
  const PendingAttachments& lines = document_->Reading().AttachmentLines();
  for (int i = 0; i < lines.Count(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(lines.Line(i)));
    // The list sorts its lines: each keeps the index of its attachment.
    if (form_.answers) item->setData(Qt::UserRole, i);
    attachments_->addItem(item);
  }
  // The rebuilt list has no selected line, so the two buttons wait for a new selection.
  if (save_) {
    save_->setEnabled(false);
    open_->setEnabled(false);
  }
}

int CQorMailReadView::SelectedAttachment() const {
  const QList<QListWidgetItem*> selected = attachments_->selectedItems();
  if (selected.isEmpty()) return -1;
  const QVariant index = selected.front()->data(Qt::UserRole);
  // Items of the sent side carry no index, so the result there is -1 even for a selected line.
  return index.isValid() ? index.toInt() : -1;
}

void CQorMailReadView::OnOpenAttachment() {
  // A double click arrives here as well as the button; an index of -1 does nothing.
  if (const int index = SelectedAttachment(); index >= 0) {
    OpenAttachment(document_->Reading().Attachments(), index);
  }
}

void CQorMailReadView::OnSaveAttachment() {
  if (const int index = SelectedAttachment(); index >= 0) {
    SaveAttachmentAs(document_->Reading().Attachments(), index, this);
  }
}

void CQorMailReadView::OnToggleAttachmentDisplay() {
  document_->Reading().ToggleAttachmentDisplay();
  FillAttachmentList();
}

CTextFileEdit* CQorMailReadView::VisibleBodyEdit() const {
  // isHidden reflects an explicit hide(), so the answer is right even before the window itself is
  // on screen. isVisible would be false for both edits then.
  return wrapped_->isHidden() ? unwrapped_ : wrapped_;
}

void CQorMailReadView::OnWrapSwitch() {
  // Both edits hold the mail: only which one is shown changes.
  CTextFileEdit* shown = VisibleBodyEdit();
  (shown == wrapped_ ? unwrapped_ : wrapped_)->show();
  // The edit to hide was picked before the other was shown. Asking VisibleBodyEdit again at this
  // point would return the wrapped edit in both cases, since neither is hidden.
  shown->hide();
  UpdateCopyCommand();
}

void CQorMailReadView::UpdateCopyCommand() {
  OnUpdateCopy(frame_->Action(kIdEditCopy), VisibleBodyEdit());
}

void CQorMailReadView::ApplyFont() {
  CViewFont::Apply(font_.Font(), {date_, peer_, subject_, attachments_, wrapped_, unwrapped_});
}

void CQorMailReadView::OnViewFont() {
  // The body's present font is passed in for the choice, and the controls change only if Choose
  // returns true.
  if (font_.Choose(this, wrapped_->font())) ApplyFont();
}

void CQorMailReadView::OnRelayedMessage(unsigned message) {
  // Rereading the setting here lets an open viewer follow a change in whether quick answers ask
  // first.
  if (message == WM_RELOAD_SETTINGS) document_->Reading().ReadMailSendSetting();
}

void CQorMailReadView::OnDestroyView() { font_.Save(); }

void CQorMailReadView::StartComposerForReply(int mode) {
  // Without a record there is nothing to answer, so no composer is started.
  if (!document_->Reading().Found()) return;
  document_->StartChildProgram(
      document_->Reading().ReplyCommandLine(static_cast<int>(frame_->Handle()), mode));
}

void CQorMailReadView::SendQuickAnswer(bool ok) {
  // The wait cursor object lives until the method returns, so it spans the question, the delivery
  // and the report.
  WaitCursor wait;
  // The unwrapped edit supplies the text whichever edit is shown. The result is not needed here,
  // as MailReading tells the outcome itself.
  document_->Reading().SendQuickAnswer(ok ? QuickAnswer::kOk : QuickAnswer::kNg,
                                       unwrapped_->toPlainText().toStdString(),
                                       BusWindowPoster());
}

bool CQorMailReadView::PrintMail(QPagedPaintDevice* device) const {
  // The header lines, then a blank line before the body.
  const QStringList header = {
      QStringLiteral("送信日時：") + date_->text(),
      QString::fromUtf8(form_.peerLabel) + peer_->text(),
      QStringLiteral("表題　　：") + subject_->text(),
      QString(),
  };
  // Each text line becomes one entry, blank ones included: "a", an empty line and "b" give three.
  // The text comes from the unwrapped edit, but the font from the wrapped one.
  const CBodyPrintJob job(unwrapped_->toPlainText().split(QLatin1Char('\n')), kPrintHeaderLines,
                          header);
  return job.Print(device, wrapped_->font());
}

void CQorMailReadView::OnPrint(int command) {
  // The lambda drops PrintMail's result, so a painting that could not begin is not reported from
  // here.
  RunPrintCommand(document_->Context(), command, this,
                  [this](QPrinter* printer) { PrintMail(printer); });
}

// Controls are placed by left, top, right and bottom edge. At a width of 600 the date spans 45 to
// 350, the subject 45 to 534, and the button column 539 to 595.
void CQorMailReadView::resizeEvent(QResizeEvent* event) {
  if (event) QWidget::resizeEvent(event);
  if (!layoutReady_) return;
  const int w = width();
  const int h = height();
  PlaceControl(date_, 45, 5, w * 2 / 3 - 50, 23);
  PlaceControl(peer_, 45, 23, w * 2 / 3 - 50, 41);
  PlaceControl(subject_, 45, 50, w - 66, 75);
  const int bodyTop = hasAttachments_ ? 139 : 80;
  if (hasAttachments_) {
    PlaceControl(attachments_, 45, 80, w - 66, 134);
    // The toggle sits below the save and open buttons, at 116 to 134, level with the list's
    // bottom. On the sent side it takes their place at 80 to 98.
    const int toggleTop = save_ ? 116 : 80;
    PlaceControl(toggle_, w - 61, toggleTop, w - 5, toggleTop + 18);
    if (save_) {
      PlaceControl(save_, w - 61, 80, w - 5, 98);
      PlaceControl(open_, w - 61, 98, w - 5, 116);
    }
  }
  // Both edits get the same rectangle, so the wrap switch needs no new layout.
  PlaceControl(wrapped_, 5, bodyTop, w - 66, h - 5);
  PlaceControl(unwrapped_, 5, bodyTop, w - 66, h - 5);
  PlaceControl(copy_, w - 61, bodyTop, w - 5, bodyTop + 18);
  PlaceControl(wrapSwitch_, w - 61, bodyTop + 18, w - 5, bodyTop + 36);
}

}  // namespace qor
