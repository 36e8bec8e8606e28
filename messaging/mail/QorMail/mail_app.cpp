/*
 * Names the composer program and gives the frame a new mail view over its document.
 */
#include "messaging/mail/QorMail/mail_app.h"

#include "messaging/mail/widgets/qor_mail_view.h"

namespace qor {

CMailApp::CMailApp() : CQorAppT("QorMail") {}

QWidget* CMailApp::CreateView(CQorFrame* frame, CQorMailDoc* document) {
  return new CQorMailView(frame, document);
}

}  // namespace qor
