#include "messaging/mail/QorSMail/dsp_mail_app.h"

namespace qor {

CDspMailApp::CDspMailApp() : CQorApp("QorSMail") {}

}  // namespace qor
