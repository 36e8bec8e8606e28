/*
 * Names the received-mail viewer program and gives the frame a new read view over its document.
 */
#include "messaging/mail/QorRMail/rcv_mail_app.h"

#include "messaging/mail/widgets/qor_mail_read_view.h"

namespace qor {

CRcvMailApp::CRcvMailApp() : CQorAppT("QorRMail") {}

QWidget* CRcvMailApp::CreateView(CQorFrame* frame, CQorMailReadDoc* document) {
  return new CQorMailReadView(frame, document);
}

}  // namespace qor
