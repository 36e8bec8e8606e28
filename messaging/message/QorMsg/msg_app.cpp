/*
 * Gives the message sender its program name and puts a CQorMsgView into its frame.
 */
#include "messaging/message/QorMsg/msg_app.h"

#include "messaging/message/widgets/qor_msg_view.h"

namespace qor {

CMsgApp::CMsgApp() : CQorAppT("QorMsg") {}

QWidget* CMsgApp::CreateView(CQorFrame* frame, CQorMsgDoc* document) {
  return new CQorMsgView(frame, document);
}

}  // namespace qor
