#include "messaging/lists/QorRList/rcv_list_app.h"

namespace qor {

CRcvListApp::CRcvListApp() : CQorApp("QorRList") {}

}  // namespace qor
