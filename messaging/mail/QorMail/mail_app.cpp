#include "messaging/mail/QorMail/mail_app.h"

CMailApp::CMailApp() : CQorApp("QorMail") {}
