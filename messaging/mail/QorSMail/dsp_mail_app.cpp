#include "messaging/mail/QorSMail/dsp_mail_app.h"

CDspMailApp::CDspMailApp() : CQorApp("QorSMail") {}
