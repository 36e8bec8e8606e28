#include "messaging/message/QorMsg/msg_app.h"

namespace qor {

CMsgApp::CMsgApp() : CQorApp("QorMsg") {}

}  // namespace qor
