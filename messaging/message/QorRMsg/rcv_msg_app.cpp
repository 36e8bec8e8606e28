/*
 * Gives the received-message viewer its program name and creates the view that shows its document.
 */
#include "messaging/message/QorRMsg/rcv_msg_app.h"

#include "messaging/message/widgets/qor_rcv_msg_view.h"

namespace qor {

CRcvMsgApp::CRcvMsgApp() : CQorAppT("QorRMsg") {}

QWidget* CRcvMsgApp::CreateView(CQorFrame* frame, CQorRcvMsgDoc* document) {
  return new CQorRcvMsgView(frame, document);
}

}  // namespace qor
