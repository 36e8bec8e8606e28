#include "messaging/lists/QorRList/rcv_list_app.h"

namespace qor {

CRcvListApp::CRcvListApp() : CQorAppT("QorRList") {}

}  // namespace qor
