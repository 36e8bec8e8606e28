#include "messaging/telmemo/QorTel/tel_memo_app.h"

CTelMemoApp::CTelMemoApp() : CQorApp("QorTel") {}
