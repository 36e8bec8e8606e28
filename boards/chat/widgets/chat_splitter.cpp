/*
 * Lays the conversation and the participants side by side and passes the frame's start and end on
 * to the views. The pane widths are applied only after the conversation view's first update, which
 * loads its settings, and are saved at teardown. The message command turns the participant
 * selected on the right into a QorMsg command line, which the document starts as a child program.
 */
#include "boards/chat/widgets/chat_splitter.h"

#include <QAction>
#include <QToolBar>
#include <cstdio>

#include "boards/chat/widgets/chat_view.h"
#include "boards/chat/widgets/chatuser_view.h"
#include "boards/chat/widgets/qor_chat_doc.h"
#include "framework/command_ids.h"
#include "framework/widgets/qor_frame.h"

namespace qor {

CChatSplitter::CChatSplitter(CQorFrame* frame, CQorChatDoc* document, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent),
      frame_(frame),
      document_(document),
      args_(document->Context().args),
      chat_(new CChatView(frame, document, args_.UserSettingsPath(), args_.MachineSettingsPath())),
      users_(new CChatuserView(document)) {
  addWidget(chat_);
  addWidget(users_);
  setChildrenCollapsible(false);
  // The conversation pane keeps its width when the frame is resized; the participants take the rest.
  setStretchFactor(0, 0);
  setStretchFactor(1, 1);
  if (!frame_) return;
  QAction* message = frame_->AddCommand(kIdMessage, QStringLiteral("メッセージ"));
  connect(message, &QAction::triggered, this, &CChatSplitter::OnMessage);
  frame_->ToolBar()->insertAction(frame_->ToolBar()->actions().value(0), message);
}

CChatSplitter::~CChatSplitter() = default;

void CChatSplitter::OnInitialUpdate() {
  const ChatSettings& settings = chat_->Settings();
  chat_->OnInitialUpdate();
  paneMinimum_ = settings.paneMinimum;
  chat_->setMinimumWidth(std::max(0, paneMinimum_));
  // At a width of 805 with a handle of 5 and a pane of 200, the participants get 600; they keep at
  // least 1 when the pane takes everything.
  setSizes({settings.paneWidth, std::max(1, width() - handleWidth() - settings.paneWidth)});
  users_->OnInitialUpdate();
  chat_->setFocus();
}

void CChatSplitter::OnDestroyView() {
  chat_->OnDestroyView();
  // A fresh object is enough: SavePaneWidths writes only the two pane keys, so its default
  // checkSec does not reach the file.
  ChatSettings widths;
  widths.paneWidth = sizes().value(0);
  widths.paneMinimum = paneMinimum_;
  widths.SavePaneWidths(args_.UserSettingsPath());
}

std::string CChatSplitter::MessageCommandLine(int recipient) const {
  char field[8] = "0";
  // Recipient 7 becomes "007", while no recipient stays a single "0".
  if (recipient != 0) std::snprintf(field, sizeof field, "%03d", recipient);
  const int caller = frame_ ? static_cast<int>(frame_->Handle()) : 0;
  return BuildConnectLine("QorMsg", args_.mainWindow, caller, args_.userFolder, args_.iniName,
                          {field}, args_.loginName);
}

void CChatSplitter::OnMessage() {
  document_->StartChildProgram(MessageCommandLine(users_->SelectedNumber()));
}

}  // namespace qor
