/*
 * Gives the base application the QorRList program name and a new received-list view for a frame
 * and document.
 */
#include "messaging/lists/QorRList/rcv_list_app.h"

#include "messaging/lists/widgets/rcv_list_view.h"

namespace qor {

CRcvListApp::CRcvListApp() : CQorAppT("QorRList") {}

QWidget* CRcvListApp::CreateView(CQorFrame* frame, CQorRcvListDoc* document) {
  return new CQorRcvListView(frame, document);
}

}  // namespace qor
