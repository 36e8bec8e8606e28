#include "messaging/mail/QorMail/mail_app.h"

namespace qor {

CMailApp::CMailApp() : CQorApp("QorMail") {}

}  // namespace qor
