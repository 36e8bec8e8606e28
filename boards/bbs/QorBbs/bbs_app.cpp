/*
 * Gives the board viewer its document, frame commands and view.
 */
#include "boards/bbs/QorBbs/bbs_app.h"

#include "boards/bbs/post_rights.h"
#include "boards/bbs/widgets/qor_bbs_view.h"

namespace qor {

CBbsApp::CBbsApp() : CQorAppT("QorBbs") {}

std::unique_ptr<CQorBbsDoc> CBbsApp::CreateProgramDocument() {
  auto document = std::make_unique<CQorBbsDoc>(Context());
  document->OnNewDocument();
  return document;
}

void CBbsApp::AddFrameCommands(CQorFrame& frame) {
  // The shared commands go in first; the board's own are then told whether this user administers
  // the boards.
  CQorApp::AddFrameCommands(frame);
  CQorBbsView::AddCommands(frame, IsBoardAdministrator(Args().userNumberText));
}

QWidget* CBbsApp::CreateView(CQorFrame* frame, CQorBbsDoc* document) {
  return new CQorBbsView(*frame, *document);
}

}  // namespace qor
