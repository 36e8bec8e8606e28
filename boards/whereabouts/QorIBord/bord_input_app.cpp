/*
 * Opens the user's whereabouts entry before the common start-up, then shows it in a form that
 * edits that same entry. The view is given a reference to entry_, so the application object has to
 * outlive it.
 */
#include "boards/whereabouts/QorIBord/bord_input_app.h"

#include <QStatusBar>
#include <QToolBar>

#include "boards/whereabouts/widgets/bord_input_view.h"
#include "framework/widgets/qor_frame.h"
#include "platform/message_box.h"

namespace qor {

CBordInputApp::CBordInputApp() : CQorAppT("QorIBord") {}

bool CBordInputApp::InitInstance() {
  std::string message;
  // Opened before any window exists, so a refused target ends the start with at most a message
  // box; an empty message ends it silently.
  if (!entry_.Open(Args(), TextLineDestinationLists(), &message)) {
    if (!message.empty()) ShowAppMessage(message, MessageButtons::kOk, MessageIcon::kWarning);
    return false;
  }
  return CQorApp::InitInstance();
}

void CBordInputApp::AddFrameCommands(CQorFrame& frame) {
  CQorApp::AddFrameCommands(frame);
  CBordInputView::AddCommands(frame);
}

QWidget* CBordInputApp::CreateView(CQorFrame* frame, CQorDocument* document) {
  document->SetTitle(QString::fromStdString(Args().loginName));
  // The entry is a bare form: no tool bar and no status bar.
  frame->ToolBar()->hide();
  frame->statusBar()->hide();
  return new CBordInputView(*frame, entry_);
}

}  // namespace qor
