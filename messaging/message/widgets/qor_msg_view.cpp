/*
 * Lays out the recipient list, the message text and the buttons, and ties them to the frame's
 * menus, tool bar and keys. The constructor builds widgets and commands; OnInitialUpdate then
 * loads the font and the candidates, and only from there on does resizing place the controls. A
 * change of selection or text decides anew whether sending is possible. A send passes the selected
 * rows and the text to the document's sender, whose report decides whether the window closes or
 * stays open for another try.
 */
#include "messaging/message/widgets/qor_msg_view.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

#include "framework/command_ids.h"
#include "framework/widgets/button_commands.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/qor_frame.h"
#include "messaging/common/widgets/address_book_dlg.h"
#include "messaging/message/widgets/qor_msg_doc.h"
#include "messaging/message/widgets/user_list_box.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

// Turns edges into the width and height QRect takes. Right and bottom lie just outside the box:
// Box(45, 5, 101, 23) is 56 wide and 18 high.
QRect Box(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace

CQorMsgView::CQorMsgView(CQorFrame* frame, CQorMsgDoc* document)
    : frame_(frame), document_(document), font_(kFontSection, document->Args().iniName) {
  setObjectName(QString::number(kDialogId));
  PlainLabel(QStringLiteral("宛先"), this, kRecipientLabel)->setGeometry(6, 13, 30, 18);
  list_ = new CUserListBox(document->Sender().Recipients(), kRecipientList, this);
  group_ = DialogButton(this, kGroup, QStringLiteral("同報"));
  selectAll_ = DialogButton(this, kSelectAll, QStringLiteral("全選択"));
  message_ = new QPlainTextEdit(this);
  message_->setObjectName(QString::number(kMessage));
  editButtons_[0] = EditButton(this, kCut, EditAction::kCut, message_);
  editButtons_[1] = EditButton(this, kCopy, EditAction::kCopy, message_);
  editButtons_[2] = EditButton(this, kPaste, EditAction::kPaste, message_);
  connect(group_, &QPushButton::clicked, this, &CQorMsgView::OnAddressBook);
  connect(selectAll_, &QPushButton::clicked, list_, &CUserListBox::SelectAll);
  connect(list_, &CUserListBox::selectionChanged, this, &CQorMsgView::UpdateSendCommand);
  connect(message_, &QPlainTextEdit::textChanged, this, &CQorMsgView::UpdateSendCommand);
  // The commands connect to the message and the buttons, and AddCommands ends with
  // UpdateSendCommand, which reads the list, so all of these widgets must exist by now.
  AddCommands();
  setMinimumSize(230, 150);
}

CQorMsgView::~CQorMsgView() = default;

void CQorMsgView::AddCommands() {
  send_ = frame_->AddCommand(kIdSend, QStringLiteral("送信(&T)\tF5"));
  send_->setShortcut(Qt::Key_F5);
  send_->setIconText(QStringLiteral("送信"));
  send_->setStatusTip(QStringLiteral("メッセージの送信"));
  connect(send_, &QAction::triggered, this, &CQorMsgView::OnSend);
  QAction* font = frame_->AddCommand(kIdFont, QStringLiteral("ﾌｫﾝﾄ(&F)..."));
  connect(font, &QAction::triggered, this, &CQorMsgView::OnFont);
  static constexpr FrameMenuLine kMenus[] = {
      kSendMenu, {kIdSend}, {kMenuSeparator}, {kIdAppExit},
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar}, {kMenuSeparator}, {kIdFont},
      kHelpMenu, {kIdAppAbout},
  };
  frame_->BuildMenus(kMenus);
  frame_->BindPaneKeys();

  QAction* cut = frame_->AddCommand(kIdEditCut, QStringLiteral("切り取り"));
  QAction* copy = frame_->AddCommand(kIdEditCopy, QStringLiteral("コピー"));
  QAction* paste = frame_->AddCommand(kIdEditPaste, QStringLiteral("貼り付け"));
  connect(cut, &QAction::triggered, message_, &QPlainTextEdit::cut);
  connect(copy, &QAction::triggered, message_, &QPlainTextEdit::copy);
  connect(paste, &QAction::triggered, message_, &QPlainTextEdit::paste);
  // The tool bar's cut and copy follow the selection; the form's buttons always work.
  for (QAction* action : {cut, copy}) {
    // copyAvailable reports only later changes, so the state for "nothing selected" is set by
    // hand.
    action->setEnabled(false);
    connect(message_, &QPlainTextEdit::copyAvailable, action, &QAction::setEnabled);
  }
  QToolBar* bar = frame_->ToolBar();
  QAction* about = frame_->Action(kIdAppAbout);
  // Each insertion goes directly ahead of about, so the buttons stand in the order of these calls.
  bar->insertAction(about, send_);
  bar->insertSeparator(about);
  for (QAction* action : {cut, copy, paste}) bar->insertAction(about, action);
  bar->insertSeparator(about);
  AddButtonCommands(*frame_, {group_, selectAll_, editButtons_[0], editButtons_[1], editButtons_[2]});
  UpdateSendCommand();
}

void CQorMsgView::OnInitialUpdate() {
  if (font_.Load()) CViewFont::Apply(font_.Font(), {list_, message_});
  initialised_ = true;
  // Resize events that came before initialised_ was set placed nothing, so the controls are placed
  // now. The null event keeps the call from reaching QWidget.
  resizeEvent(nullptr);
  LoadRecipientList();
}

void CQorMsgView::OnDestroyView() { font_.Save(); }

void CQorMsgView::LoadRecipientList() {
  MessageSender& sender = document_->Sender();
  sender.LoadRecipientList();
  // The order matters: rows are indexes into the candidates, so the list is reloaded after them,
  // and Reload clears the selection, so the rows are selected last.
  list_->Reload();
  list_->SelectRows(sender.InitialSelection());
  UpdateSendCommand();
}

void CQorMsgView::UpdateSendCommand() {
  send_->setEnabled(SenderDocument::CanSend(list_->SelectedRows().size(),
                                            message_->toPlainText().toStdString()));
}

// 同報: the composer's address book; the chosen group's logged-in members are selected.
void CQorMsgView::OnAddressBook() {
  MessageSender& sender = document_->Sender();
  const UserList users = sender.RegisteredUsers();
  CAddressBookDlg dialog(sender.GroupBook(), users, std::string(frame_->Program().title), this);
  // Leaving the dialog without accepting keeps the selection as it was.
  if (ExecModalDialog(dialog) != QDialog::Accepted) return;
  // The group replaces the previous selection instead of adding to it, and members without a row
  // are skipped.
  list_->SelectRows(sender.Recipients().SelectItemsByData(dialog.MemberNumbers()));
  UpdateSendCommand();
}

void CQorMsgView::OnSend() {
  // One send per window: a press that came before the close was carried out would find
  // its own message waiting and tell the user so.
  if (sent_) return;
  MessageSender& sender = document_->Sender();
  // With a flag of 0 the test stops here and no question appears. Any answer but OK returns with
  // sent_ still false, so the user can send later.
  if (sender.ConfirmFlag() != 0 &&
      ShowAppMessage(kSendQuestion, MessageButtons::kOkCancel, MessageIcon::kQuestion) !=
          MessageAnswer::kOk) {
    return;
  }
  const MessageSendReport report =
      sender.WriteMessageFiles(list_->SelectedRows(), message_->toPlainText().toStdString());
  if (report.Complete()) {
    // Set only after a complete report, so a failed send can be repeated from the same window.
    sent_ = true;
    // Queued, so the close runs from the event loop after this slot has returned and not while the
    // view is still at work in it.
    QMetaObject::invokeMethod(frame_, &QWidget::close, Qt::QueuedConnection);
    return;
  }
  // The one recipient who was not logged in is no longer offered.
  if (report.recipientsReloaded) {
    // The sender's candidates have changed, so the rows on screen no longer match them. The user's
    // own selection gives way to the initial one, while the message text stays.
    list_->Reload();
    list_->SelectRows(sender.InitialSelection());
    UpdateSendCommand();
  }
  const std::string text = report.FailureText();
  if (!text.empty()) ShowAppMessage(text, MessageButtons::kOk, MessageIcon::kWarning);
}

void CQorMsgView::OnFont() {
  if (font_.Choose(this, message_->font())) CViewFont::Apply(font_.Font(), {list_, message_});
}

void CQorMsgView::resizeEvent(QResizeEvent* event) {
  if (event) QWidget::resizeEvent(event);
  if (!initialised_) return;
  const int w = width();
  const int h = height();
  // Left edge of the two upper buttons, at two thirds of the width. At width 300 it is 200: the
  // list spans 45 to 150 and the buttons 200 to 256. At the minimum width of 230 it is 153 and the
  // list ends at 103.
  const int third = w * 2 / 3;
  list_->setGeometry(Box(45, 5, third - 50, 70));
  group_->setGeometry(Box(third, 5, third + 56, 23));
  selectAll_->setGeometry(Box(third, 52, third + 56, 70));
  message_->setGeometry(Box(5, 75, w - 66, h - 5));
  for (int i = 0; i < 3; ++i) {
    // Three buttons, each 18 high, stacked from the top edge of the message at 75, 93 and 111.
    // They start at w - 61, which leaves a gap of 5 beside the message.
    editButtons_[i]->setGeometry(Box(w - 61, 75 + 18 * i, w - 5, 93 + 18 * i));
  }
}

}  // namespace qor
