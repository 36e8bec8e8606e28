/*
 * Names the sent-mail viewer program and gives the frame a new read view over its document.
 */
#include "messaging/mail/QorSMail/dsp_mail_app.h"

#include "messaging/mail/widgets/qor_mail_read_view.h"

namespace qor {

CDspMailApp::CDspMailApp() : CQorAppT("QorSMail") {}

QWidget* CDspMailApp::CreateView(CQorFrame* frame, CQorMailReadDoc* document) {
  return new CQorMailReadView(frame, document);
}

}  // namespace qor
