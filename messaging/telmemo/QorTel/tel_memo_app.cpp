#include "messaging/telmemo/QorTel/tel_memo_app.h"

namespace qor {

CTelMemoApp::CTelMemoApp() : CQorApp("QorTel") {}

}  // namespace qor
