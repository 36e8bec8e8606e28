#include "messaging/message/QorMsg/msg_app.h"

CMsgApp::CMsgApp() : CQorApp("QorMsg") {}
