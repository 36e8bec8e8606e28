/*
 * Shows the conversation above an input field and drives the participant's stay in the room. The
 * first update writes the entry line and starts the timer; each tick asks the room whether a poll
 * is due, and text from entry or poll reaches the field through ShowNewText. Sending only appends
 * to CHAT.QOR, so an own line appears with a later read. Teardown stops the timer, leaves the room
 * and saves the font.
 */
#include "boards/chat/widgets/chat_view.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolBar>

#include "boards/chat/widgets/chat_input_edit.h"
#include "boards/chat/widgets/qor_chat_doc.h"
#include "framework/command_ids.h"
#include "framework/line_ends.h"
#include "framework/widgets/body_print_job.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/qor_file_dialog.h"
#include "messaging/common/widgets/file_open_dialog.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

namespace {

constexpr char kFontSection[] = "Chat";
constexpr char kLogName[] = "chatlog.txt";
constexpr char kLogFilter[] = "txt (*.txt)|*.txt|All (*.*)|*.*||";
// The input field's band at the bottom, and the gap above it.
constexpr int kInputBand = 30;
constexpr int kInputHeight = 25;

struct FrameCommand {
  int id;
  const char* text;
};
constexpr FrameCommand kFrameCommands[] = {
    {CChatView::kIdSend, "送信"},
    {CChatView::kIdLog, "以降の会話をファイルに保存"},
    {CChatView::kIdViewFont, "ﾌｫﾝﾄ(&F)..."},
    {kIdFilePrint, "印刷(&P)..."},
};

}  // namespace

CChatView::CChatView(CQorFrame* frame, CQorChatDoc* document, std::string userSettings,
                     std::string machineSettings, QWidget* parent)
    : QWidget(parent),
      frame_(frame),
      document_(document),
      userSettings_(std::move(userSettings)),
      font_(kFontSection, std::move(machineSettings)),
      conversation_(new QPlainTextEdit(this)),
      input_(new CChatInputEdit(this)) {
  setObjectName(QString::number(kFormId));
  conversation_->setObjectName(QString::number(kConversation));
  conversation_->setReadOnly(true);
  // The read-only field on the window background, as a dialog shows its static texts.
  conversation_->setBackgroundRole(QPalette::Window);
  conversation_->viewport()->setBackgroundRole(QPalette::Window);
  input_->setObjectName(QString::number(kInput));
  // The view made active (at the start, by the frame) puts the keyboard where one types.
  setFocusProxy(input_);
  connect(input_, &CChatInputEdit::enterPressed, this, &CChatView::OnSend);
  connect(&timer_, &QTimer::timeout, this, &CChatView::OnTimer);
  // AddCommands uses frame_ unchecked, so a view without a frame gets no commands or menus.
  if (frame_) AddCommands();
}

CChatView::~CChatView() = default;

void CChatView::AddCommands() {
  for (const FrameCommand& c : kFrameCommands) frame_->AddCommand(c.id, QString::fromUtf8(c.text));
  const auto on = [this](int id, auto slot) {
    connect(frame_->Action(id), &QAction::triggered, this, slot);
  };
  on(kIdSend, &CChatView::OnSend);
  on(kIdLog, &CChatView::OnLog);
  on(kIdViewFont, &CChatView::OnViewFont);
  on(kIdFilePrint, &CChatView::OnFilePrint);
  frame_->Action(kIdLog)->setCheckable(true);
  static constexpr FrameMenuLine kMenus[] = {
      kFileMenu, {kIdLog}, {kMenuSeparator}, {kIdFilePrint}, {kIdFilePrintSetup},
      {kMenuSeparator}, {kIdAppExit},
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar}, {kMenuSeparator}, {kIdViewFont},
      kHelpMenu, {kIdAppAbout},
  };
  frame_->BuildMenus(kMenus);
  QToolBar* tools = frame_->ToolBar();
  tools->insertAction(frame_->Action(kIdAppAbout), frame_->Action(kIdLog));
}

void CChatView::OnInitialUpdate() {
  if (font_.Load()) CViewFont::Apply(font_.Font(), {conversation_, input_});
  settings_.Load(userSettings_);
  // The own line and the room's last lines in one hold of the conversation: the field keeps
  // no more than kMaxLines lines afterwards either, so a long conversation opens as fast as
  // a short one.
  ShowNewText(document_->Room().AnnounceEntry(kMaxLines));
  document_->CheckParticipants();
  // The polls carry on from the position that the entry read left.
  timer_.start(kTimerMs);
  input_->setFocus();
}

void CChatView::OnDestroyView() {
  // A second call must do nothing: Leave would write the exit line again.
  if (left_) return;
  left_ = true;
  timer_.stop();
  document_->Room().Leave();
  font_.Save();
}

void CChatView::OnSend() {
  const std::string text = input_->toPlainText().toStdString();
  if (text.empty()) return;
  document_->Room().Send(text);
  input_->clear();
}

void CChatView::OnLog() {
  ChatRoom& room = document_->Room();
  if (room.IsLogging()) {
    room.SetLogPath({});
  } else {
    CQorFileDialog dialog(this, QString::fromUtf8(kLogCaption));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QtNameFilters(kLogFilter));
    dialog.selectFile(QString::fromUtf8(kLogName));
    if (const std::optional<std::string> path = dialog.ChooseToSave()) room.SetLogPath(*path);
  }
  // A click has already toggled the mark of the checkable action. Setting it from the room's state
  // takes that back when the dialog was cancelled.
  if (frame_) frame_->Action(kIdLog)->setChecked(room.IsLogging());
}

void CChatView::OnViewFont() {
  if (!font_.Choose(this, conversation_->font())) return;
  CViewFont::Apply(font_.Font(), {conversation_, input_});
}

void CChatView::OnFilePrint() {
  RunPrintCommand(document_->Context(), kIdFilePrint, this,
                  [this](QPrinter* printer) { PrintConversation(printer); });
}

bool CChatView::PrintConversation(QPagedPaintDevice* device) const {
  // An empty field still splits into one empty line, which the size check below keeps, so the
  // print job gets at least one line.
  QStringList lines = conversation_->toPlainText().split('\n');
  // The field's last line is the empty one after the last line end.
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
  return CBodyPrintJob(lines, 0).Print(device, conversation_->font());
}

void CChatView::OnTimer() {
  // Each tick has to reach PollDue, since its counter counts calls and not time.
  if (document_->Room().PollDue(settings_.checkSec)) ReadNewText();
}

void CChatView::ReadNewText() {
  ShowNewText(document_->Room().ReadNew());
  // Checked at each poll, with or without new text, because USER.QOR can change while the
  // conversation stands still.
  document_->CheckParticipants();
}

void CChatView::ShowNewText(const std::optional<std::string>& text) {
  if (text) {
    // The cut comes before the insert and drops at most kDroppedLines lines per call, so a long
    // piece can take the field past kMaxLines for a while.
    if (conversation_->blockCount() > kMaxLines) {
      QTextCursor head(conversation_->document());
      head.movePosition(QTextCursor::Start);
      // KeepAnchor holds the anchor at the start while the position moves down by blocks, so whole
      // lines are selected together with their line ends.
      head.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, kDroppedLines);
      head.removeSelectedText();
    }
    const QString added = QString::fromStdString(FromCrLf(*text));
    // The text goes in through a cursor on the document: the field's read-only state stops the
    // user's typing, not this.
    QTextCursor end(conversation_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(added);
    // Taking over this cursor scrolls to the newest line, and it also ends a selection the user
    // had made in the conversation.
    conversation_->setTextCursor(end);
    conversation_->ensureCursorVisible();
  }
}

void CChatView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At a height of 300 the conversation covers 0 to 270 and the input field 275 to 300, which
  // leaves a gap of 5. In a very low window the conversation shrinks to height 0 and the input
  // field starts at the top.
  conversation_->setGeometry(0, 0, width(), std::max(0, height() - kInputBand));
  input_->setGeometry(0, std::max(0, height() - kInputHeight), width(), kInputHeight);
}

}  // namespace qor
