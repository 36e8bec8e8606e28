#include "messaging/message/QorRMsg/rcv_msg_app.h"

namespace qor {

CRcvMsgApp::CRcvMsgApp() : CQorAppT("QorRMsg") {}

}  // namespace qor
