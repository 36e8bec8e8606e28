/*
 * Shows the texts the document takes from waiting message files, and offers copy, save, print,
 * font and reply for them. A file is read at the initial update and again whenever the frame
 * relays WM_READ_MESSAGE, and its text goes below what is there. The view holds its own copy of
 * the text: printing works from that copy, while saving and replying go through the document.
 */
#include "messaging/message/widgets/qor_rcv_msg_view.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QToolBar>

#include "framework/command_ids.h"
#include "framework/widgets/body_print_job.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_app.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/qor_file_dialog.h"
#include "messaging/message/widgets/qor_rcv_msg_doc.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

CQorRcvMsgView::CQorRcvMsgView(CQorFrame* frame, CQorRcvMsgDoc* document)
    : frame_(frame), document_(document), font_(kFontSection, document->Args().iniName) {
  // Blocks typing only; ReadMessageFile can still insert from code. This keeps the view in step
  // with the document's text, which is what gets saved.
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  AddCommands();
}

CQorRcvMsgView::~CQorRcvMsgView() = default;

void CQorRcvMsgView::AddCommands() {
  QAction* save = frame_->AddCommand(kIdFileSave, QStringLiteral("上書き保存(&S)"));
  connect(save, &QAction::triggered, this, &CQorRcvMsgView::OnSave);
  QAction* copy = frame_->AddCommand(kIdEditCopy, QStringLiteral("コピー(&C)"));
  copy->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
  // Nothing is selected at the start, and copyAvailable signals only the changes after that.
  copy->setEnabled(false);
  connect(copy, &QAction::triggered, this, &QPlainTextEdit::copy);
  connect(this, &QPlainTextEdit::copyAvailable, copy, &QAction::setEnabled);
  QAction* reply = frame_->AddCommand(kIdReply, QStringLiteral("メッセージ"));
  reply->setStatusTip(QStringLiteral("メッセージ"));
  connect(reply, &QAction::triggered, this, &CQorRcvMsgView::OnReply);
  QAction* font = frame_->AddCommand(kIdFont, QStringLiteral("ﾌｫﾝﾄ(&F)..."));
  connect(font, &QAction::triggered, this, &CQorRcvMsgView::OnFont);
  QAction* print = frame_->AddCommand(kIdFilePrint, QStringLiteral("印刷(&P)...\tCtrl+P"));
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(print, &QAction::triggered, this, [this] { OnPrint(false); });
  QAction* preview = frame_->AddCommand(kIdFilePrintPreview, QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"));
  connect(preview, &QAction::triggered, this, [this] { OnPrint(true); });

  static constexpr FrameMenuLine kMenus[] = {
      kFileMenu, {kIdFilePrint}, {kIdFilePrintPreview}, {kIdFilePrintSetup},
      {kMenuSeparator}, {kIdAppExit},
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar}, {kMenuSeparator}, {kIdFont},
      kHelpMenu, {kIdAppAbout},
  };
  frame_->BuildMenus(kMenus);
  frame_->BindPaneKeys();
  QToolBar* bar = frame_->ToolBar();
  QAction* about = frame_->Action(kIdAppAbout);
  bar->insertAction(about, save);
  bar->insertSeparator(about);
  bar->insertAction(about, copy);
  bar->insertSeparator(about);
  bar->insertAction(about, reply);
  bar->insertSeparator(about);
  bar->insertAction(about, print);
}

void CQorRcvMsgView::OnInitialUpdate() {
  if (font_.Load()) CViewFont::Apply(font_.Font(), {this});
  ReadMessageFile();
}

void CQorRcvMsgView::OnRelayedMessage(unsigned message) {
  if (message == WM_READ_MESSAGE) ReadMessageFile();
}

void CQorRcvMsgView::OnDestroyView() { font_.Save(); }

void CQorRcvMsgView::ReadMessageFile() {
  const MessageArrival arrival = document_->Messages().ReadMessageFile();
  // The text is empty both when no file was waiting and when the file was empty; the caret and the
  // scroll position then stay where the user left them.
  if (arrival.text.empty()) return;
  QTextCursor end = textCursor();
  end.movePosition(QTextCursor::End);
  // insertPlainText writes at the caret and replaces a selection. The user may have moved the
  // caret or marked text to copy, so it goes to the end first.
  setTextCursor(end);
  // Runs before the insertion, so it brings the old end of the text into view, where the new
  // message begins.
  ensureCursorVisible();
  insertPlainText(QString::fromStdString(arrival.text));
}

void CQorRcvMsgView::OnReply() {
  // The reply is addressed to the sender of the file read last, even when the user is looking at
  // an older message further up.
  document_->StartChildProgram(
      document_->Messages().ReplyCommandLine(static_cast<int>(frame_->Handle())));
}

void CQorRcvMsgView::OnSave() {
  CQorFileDialog dialog(this, QString::fromUtf8(kSaveCaption));
  // Proposes the document's title, the own display name, as the file name.
  dialog.selectFile(document_->Title());
  const std::optional<std::string> chosen = dialog.ChooseToSave();
  if (!chosen) return;
  const std::string& path = *chosen;
  // Saves the document's text and not the widget's, so font and wrapping have no effect on the
  // file.
  if (!document_->Messages().SaveText(path)) {
    ShowAppMessage(path + "に保存できませんでした。", MessageButtons::kOk, MessageIcon::kWarning);
  }
}

void CQorRcvMsgView::OnPrint(bool preview) {
  // toPlainText leaves out the wraps seen on screen, so the job gets one entry per received line.
  // A closing line end adds an empty entry: "a\nb\n" gives "a", "b" and "".
  const CBodyPrintJob job(toPlainText().split('\n'), 0);
  const QFont printFont = font();
  // The lambda refers to job and printFont, which live only in this call, so it must not be kept
  // and run after OnPrint returns.
  RunPrintCommand(document_->Context(), preview ? kIdFilePrintPreview : kIdFilePrint, this,
                  [&](QPrinter* device) { job.Print(device, printFont); });
}

void CQorRcvMsgView::OnFont() {
  if (font_.Choose(this, font())) CViewFont::Apply(font_.Font(), {this});
}

}  // namespace qor
