#include "messaging/telmemo/QorTel/tel_memo_app.h"

namespace qor {

CTelMemoApp::CTelMemoApp() : CQorAppT("QorTel") {}

}  // namespace qor
