#include "messaging/mail/QorRMail/rcv_mail_app.h"

namespace qor {

CRcvMailApp::CRcvMailApp() : CQorApp("QorRMail") {}

}  // namespace qor
