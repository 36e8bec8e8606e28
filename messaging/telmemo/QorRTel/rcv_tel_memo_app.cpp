#include "messaging/telmemo/QorRTel/rcv_tel_memo_app.h"

namespace qor {

CRcvTelMemoApp::CRcvTelMemoApp() : CQorAppT("QorRTel") {}

}  // namespace qor
