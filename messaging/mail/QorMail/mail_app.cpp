#include "messaging/mail/QorMail/mail_app.h"

namespace qor {

CMailApp::CMailApp() : CQorAppT("QorMail") {}

}  // namespace qor
