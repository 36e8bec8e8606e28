#include "messaging/message/QorMsg/msg_app.h"

namespace qor {

CMsgApp::CMsgApp() : CQorAppT("QorMsg") {}

}  // namespace qor
