#include "messaging/telmemo/QorSTel/dsp_tel_memo_app.h"

CDspTelMemoApp::CDspTelMemoApp() : CQorApp("QorSTel") {}
