/*
 * Adds the board view's commands after those of the base class, and creates that view on the given
 * frame and document.
 */
#include "boards/whereabouts/QorBord/bord_app.h"

#include "boards/whereabouts/widgets/bord_view.h"

namespace qor {

CBordApp::CBordApp() : CQorAppT("QorBord") {}

void CBordApp::AddFrameCommands(CQorFrame& frame) {
  CQorApp::AddFrameCommands(frame);
  CQorBordView::AddCommands(frame);
}

QWidget* CBordApp::CreateView(CQorFrame* frame, CQorDocument* document) {
  return new CQorBordView(*frame, *document);
}

}  // namespace qor
