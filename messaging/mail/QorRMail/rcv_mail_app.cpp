#include "messaging/mail/QorRMail/rcv_mail_app.h"

CRcvMailApp::CRcvMailApp() : CQorApp("QorRMail") {}
