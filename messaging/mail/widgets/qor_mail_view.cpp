/*
 * Connects the composer's form to the document's MailComposer, which holds recipients, prefill and
 * settings. OnInitialUpdate lets the composer prepare itself and then copies its prefill into the
 * controls. While the user types, signals from the controls enable or disable the commands and
 * break long body lines. OnSend gathers subject, visible body and attachments, hands them to the
 * composer and closes the frame only when the result says so. Recipient selection is kept in the
 * composer's RecipientList, so code that changes it there calls ShowSelection and
 * UpdateSendCommands afterwards.
 */
#include "messaging/mail/widgets/qor_mail_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <array>
#include <utility>

#include "framework/command_ids.h"
#include "framework/widgets/button_commands.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "messaging/common/widgets/address_book_dlg.h"
#include "messaging/common/widgets/attachment_box.h"
#include "messaging/common/widgets/body_byte_limit.h"
#include "messaging/common/widgets/body_edit_pair.h"
#include "messaging/common/widgets/recipient_list_box.h"
#include "messaging/common/window_poster.h"
#include "messaging/mail/widgets/qor_mail_doc.h"
#include "messaging/mail/common/mail_send_gate.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/window_registry.h"

namespace qor {
namespace {

constexpr const char* kFontSection = "Mail";

// The composer's own frame commands: id, menu text, key, status-bar prompt. The edit
// commands keep no key of their own: the body edits handle theirs.
struct FrameCommand {
  int id;
  const char* text;
  const char* key;
  const char* prompt;
};
constexpr FrameCommand kFrameCommands[] = {
    {CQorMailView::kIdSend, "送信(&T)", "F5", "メールの送信"},
    {CQorMailView::kIdSendConfidential, "親展(&C)", "Shift+F5", "メールの親展送信"},
    {CQorMailView::kIdViewFont, "ﾌｫﾝﾄ(&F)...", "", ""},
    {kIdEditCut, "切り取り(&T)", "", ""},
    {kIdEditCopy, "コピー(&C)", "", ""},
    {kIdEditPaste, "貼り付け(&P)", "", ""},
};

}  // namespace

CQorMailView::CQorMailView(CQorFrame* frame, CQorMailDoc* document)
    : frame_(frame), document_(document), font_(kFontSection, document->Args().iniName) {
  PlainLabel("宛先", this, kRecipientsLabel)->setGeometry(5, 5, 38, 20);
  PlainLabel("表題", this)->setGeometry(5, 78, 38, 20);
  PlainLabel("添付", this)->setGeometry(5, 105, 38, 20);
  recipients_ = new CRecipientListBox(kRecipients, true, this);
  subject_ = LimitedEdit(this, kSubject, kSubjectBytes);
  box_ = new CAttachmentBox(this);
  body_ = new CBodyEditPair(this);
  wrapped_ = body_->Wrapped();
  unwrapped_ = body_->Unwrapped();
  for (CTextFileEdit* edit : body_->Edits()) new BodyByteLimit(*edit, kBodyBytes);
  // Beside the body buttons of CBodyEditPair.
  groups_ = DialogButton(this, kGroups, QStringLiteral("同報"));
  selectAll_ = DialogButton(this, kSelectAll, QStringLiteral("全選択"));
  quote_ = DialogButton(this, kQuote, QStringLiteral("引用符"));

  connect(groups_, &QPushButton::clicked, this, &CQorMailView::OnAddressBook);
  connect(selectAll_, &QPushButton::clicked, this, [this] {
    recipients_->SelectAll();
    UpdateSendCommands();
  });
  connect(quote_, &QPushButton::clicked, this, &CQorMailView::OnQuote);
  connect(body_, &CBodyEditPair::visibleEditChanged, this, &CQorMailView::UpdateEditCommands);
  connect(recipients_, &CRecipientListBox::recipientsChanged, this,
          &CQorMailView::UpdateSendCommands);
  connect(subject_, &QLineEdit::textChanged, this, &CQorMailView::UpdateSendCommands);
  for (CTextFileEdit* edit : {wrapped_, unwrapped_}) {
    // The handler is told which edit changed, because the two count their lines differently (see
    // LinesOf).
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { OnBodyChanged(edit); });
    connect(edit, &QPlainTextEdit::selectionChanged, this, &CQorMailView::UpdateEditCommands);
  }
  // Needs the buttons of the body pair and the attachment box, so it follows their creation.
  AddCommands();
}

CQorMailView::~CQorMailView() = default;

void CQorMailView::AddCommands() {
  for (const FrameCommand& c : kFrameCommands) {
    QAction* action = frame_->AddCommand(c.id, c.text);
    // An empty key string leaves the action without a shortcut.
    if (*c.key) action->setShortcut(QKeySequence(c.key));
    action->setStatusTip(c.prompt);
  }
  // Looks actions up by id, so it can serve only commands already added by the loop above.
  const auto on = [this](int id, auto slot) {
    connect(frame_->Action(id), &QAction::triggered, this, slot);
  };
  on(kIdSend, [this] { OnSend(ItemType::kPlain); });
  on(kIdSendConfidential, [this] { OnSend(ItemType::kMarked); });
  on(kIdViewFont, [this] { OnViewFont(); });
  // The edit commands do what the form's 切取り, コピー and 貼付 do.
  for (const auto& [command, button] : {std::pair{kIdEditCut, body_->CutButton()},
                                        {kIdEditCopy, body_->CopyButton()},
                                        {kIdEditPaste, body_->PasteButton()}}) {
    // Clicking the button keeps one implementation for both routes; a disabled button ignores the
    // click.
    connect(frame_->Action(command), &QAction::triggered, button, &QPushButton::click);
  }

  // The form's buttons are commands of the frame too, as a posted WM_COMMAND reaches them.
  AddButtonCommands(*frame_, {box_->AddButton(), box_->RemoveButton(), box_->ToggleButton(),
                              body_->LoadButton(), body_->CutButton(), body_->CopyButton(),
                              body_->PasteButton(), body_->WrapSwitchButton(), groups_, selectAll_,
                              quote_});

  static constexpr FrameMenuLine kMenus[] = {
      kSendMenu, {kIdSend}, {kIdSendConfidential}, {kMenuSeparator}, {kIdAppExit},
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar}, {kMenuSeparator}, {kIdViewFont},
      kHelpMenu, {kIdHelpFinder}, {kMenuSeparator}, {kIdAppAbout},
  };
  frame_->BuildMenus(kMenus);
  QAction* about = frame_->Action(kIdAppAbout);
  about->setText(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (&A)..."));
  QToolBar* tools = frame_->ToolBar();
  // Each insertion goes directly before About, so the calls read in tool-bar order: the send
  // commands, a separator, the edit commands, a separator, About.
  tools->insertAction(about, frame_->Action(kIdSend));
  tools->insertAction(about, frame_->Action(kIdSendConfidential));
  tools->insertSeparator(about);
  for (int id : {kIdEditCut, kIdEditCopy, kIdEditPaste}) tools->insertAction(about, frame_->Action(id));
  tools->insertSeparator(about);
  frame_->BindPaneKeys();
  // Sets the initial enabled states, as no signal has fired yet to do it.
  UpdateSendCommands();
  UpdateEditCommands();
}

void CQorMailView::OnInitialUpdate() {
  if (font_.Load()) {
    CViewFont::Apply(font_.Font(), {recipients_, subject_, box_->ListBox(), wrapped_, unwrapped_});
  }
  layoutReady_ = true;
  MailComposer& composer = document_->Composer();
  // Has to come before the reads below, which copy the users, preselection and prefill it
  // produces.
  composer.InitialUpdate();
  recipients_->SetRecipients(composer.Users(), composer.Recipients());
  subject_->setText(QString::fromStdString(composer.Subject()));
  for (CTextFileEdit* edit : {wrapped_, unwrapped_}) {
    // setPlainText emits textChanged, so the prefilled body passes through OnBodyChanged as typed
    // text does.
    edit->setPlainText(QString::fromStdString(composer.Body()));
  }
  for (const AttachmentRecord& attachment : composer.Attachments()) {
    box_->AddAttachment(attachment);
  }
  // Toggled only when the modes differ; toggling a box that already matches would move it away
  // from the prefill's mode.
  if (composer.AttachmentDisplayMode() != box_->Model().Display()) box_->ToggleAttachmentDisplay();
  UpdateSendCommands();
  // Places the controls now that layoutReady_ is set; earlier resize events were skipped.
  resizeEvent(nullptr);
}

void CQorMailView::OnDestroyView() { font_.Save(); }

CTextFileEdit* CQorMailView::VisibleBodyEdit() const { return body_->Visible(); }

TextEditBody::Lines CQorMailView::LinesOf(const CTextFileEdit* edit) const {
  // The wrapped edit works on lines as displayed, the other on the lines of the text itself.
  // Quoting and line breaking both depend on this choice.
  return edit == wrapped_ ? TextEditBody::Lines::kDisplayed : TextEditBody::Lines::kText;
}

void CQorMailView::UpdateSendCommands() {
  // The count comes from the composer's list and the subject from the edit as it stands, so typing
  // takes effect at once.
  const bool enabled = SendCommandEnabled(document_->Composer().Recipients().SelectedCount(),
                                          subject_->text().toStdString());
  for (int id : {kIdSend, kIdSendConfidential}) frame_->Action(id)->setEnabled(enabled);
}

void CQorMailView::UpdateEditCommands() {
  // Only the visible edit counts, which is why a switch of edits also triggers this method. Paste
  // is left alone, as it needs no selection.
  const bool selected = VisibleBodyEdit()->textCursor().hasSelection();
  for (int id : {kIdEditCut, kIdEditCopy}) frame_->Action(id)->setEnabled(selected);
}

void CQorMailView::OnSend(ItemType type) {
  // The window closes later, through a posted message or a queued call. Without this test a second
  // F5 in between would deliver the mail again.
  if (sent_) return;
  const ComposedMail mail{subject_->text().toStdString(),
                          VisibleBodyEdit()->toPlainText().toStdString(), box_->Attachments()};
  const MailSendResult result =
      document_->Composer().OnSend(static_cast<uint8_t>(type), mail, BusWindowPoster(), [this] {
        recipients_->ShowSelection();
        UpdateSendCommands();
      });
  // A refused, cancelled or incomplete send leaves sent_ false and the window open, so the user
  // can correct the mail and try again.
  if (!result.CloseComposer()) return;
  sent_ = true;
  if (const WindowHandle own = frame_->Handle(); own != 0) {
    // Posted, not called directly, so that the close is handled after this command handler has
    // returned.
    PostWindowMessage(own, WM_SYSCOMMAND, SC_CLOSE);
  } else {
    // Without a session bus the frame closes itself the same way, after the handler.
    QMetaObject::invokeMethod(frame_, &QWidget::close, Qt::QueuedConnection);
  }
}

void CQorMailView::OnAddressBook() {
  MailComposer& composer = document_->Composer();
  CAddressBookDlg dialog(composer.OpenAddressBook(), composer.Users(), MailComposer::kTitle,
                         this);
  // Leaving the dialog without accepting keeps the present recipient selection.
  if (ExecModalDialog(dialog) != QDialog::Accepted) return;
  composer.ChooseGroupMembers(dialog.MemberNumbers());
  recipients_->ShowSelection();
  UpdateSendCommands();
}

void CQorMailView::OnQuote() {
  CTextFileEdit* edit = VisibleBodyEdit();
  TextEditBody body(*edit, LinesOf(edit));
  // Quotes in the edit on show, with line boundaries as LinesOf defines them for it.
  QuoteSelectedLines(body);
}

void CQorMailView::OnBodyChanged(CTextFileEdit* edit) {
  const int column = document_->Composer().Settings().lineBreakColumn;
  // Breaking a line changes the edit, which emits textChanged and calls this method again;
  // breaking_ ends that inner call. A column of 0 or less turns line breaking off.
  if (breaking_ || column <= 0) return;
  breaking_ = true;
  TextEditBody body(*edit, LinesOf(edit));
  BreakLineAtColumn(body, column);
  breaking_ = false;
}

void CQorMailView::OnViewFont() {
  // When Choose returns false the controls keep their fonts.
  if (!font_.Choose(this, wrapped_->font())) return;
  CViewFont::Apply(font_.Font(), {recipients_, subject_, box_->ListBox(), wrapped_, unwrapped_});
}

void CQorMailView::resizeEvent(QResizeEvent* event) {
  if (event) QWidget::resizeEvent(event);
  if (!layoutReady_) return;
  const int w = width();
  const int h = height();
  // Despite its name this is two thirds of the width: at 600 it is 400, so the recipients span 45
  // to 350 and the buttons beside them 400 to 456.
  const int third = w * 2 / 3;
  PlaceControl(recipients_, 45, 5, third - 50, 70);
  PlaceControl(groups_, third, 5, third + 56, 23);
  PlaceControl(selectAll_, third, 52, third + 56, 70);
  PlaceControl(subject_, 45, 75, w - 66, 100);
  PlaceControl(box_->ListBox(), 45, 105, w - 66, 159);
  QWidget* boxButtons[] = {box_->AddButton(), box_->RemoveButton(), box_->ToggleButton()};
  for (int i = 0; i < 3; ++i) {
    // The three buttons stack in steps of 18; the last spans 141 to 159 and ends level with the
    // attachment list.
    PlaceControl(boxButtons[i], w - 61, 105 + 18 * i, w - 5, 123 + 18 * i);
  }
  body_->Place(5, 164, w - 66, h - 5);
  const std::array<QPushButton*, 4> editButtons = body_->EditButtons();
  for (int i = 0; i < 4; ++i) {
    // The fourth button ends at 164 + 72 = 236, exactly where the quote button below starts.
    // Changing the step or the count means moving the two fixed positions that follow.
    PlaceControl(editButtons[i], w - 61, 164 + 18 * i, w - 5, 182 + 18 * i);
  }
  PlaceControl(quote_, w - 61, 236, w - 5, 254);
  PlaceControl(body_->WrapSwitchButton(), w - 61, 254, w - 5, 272);
}

}  // namespace qor
