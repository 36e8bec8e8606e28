#include "messaging/mail/QorRMail/rcv_mail_app.h"

namespace qor {

CRcvMailApp::CRcvMailApp() : CQorAppT("QorRMail") {}

}  // namespace qor
