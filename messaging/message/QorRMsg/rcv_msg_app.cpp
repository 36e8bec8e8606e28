#include "messaging/message/QorRMsg/rcv_msg_app.h"

CRcvMsgApp::CRcvMsgApp() : CQorApp("QorRMsg") {}
