/*
 * Names the program QorABbs and builds its view from the frame and the document.
 */
#include "boards/bbs/QorABbs/bbs_add_app.h"

#include "boards/bbs/widgets/qor_bbs_add_view.h"

namespace qor {

CBbsAddApp::CBbsAddApp() : CQorAppT("QorABbs") {}

QWidget* CBbsAddApp::CreateView(CQorFrame* frame, CQorBbsAddDoc* document) {
  return new CQorBbsAddView(frame, document);
}

}  // namespace qor
