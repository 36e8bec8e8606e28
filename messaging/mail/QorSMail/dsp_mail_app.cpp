#include "messaging/mail/QorSMail/dsp_mail_app.h"

namespace qor {

CDspMailApp::CDspMailApp() : CQorAppT("QorSMail") {}

}  // namespace qor
