#include "messaging/telmemo/QorRTel/rcv_tel_memo_app.h"

CRcvTelMemoApp::CRcvTelMemoApp() : CQorApp("QorRTel") {}
