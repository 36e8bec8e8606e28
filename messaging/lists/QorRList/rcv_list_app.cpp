#include "messaging/lists/QorRList/rcv_list_app.h"

CRcvListApp::CRcvListApp() : CQorApp("QorRList") {}
