#include "messaging/telmemo/QorSTel/dsp_tel_memo_app.h"

namespace qor {

CDspTelMemoApp::CDspTelMemoApp() : CQorAppT("QorSTel") {}

}  // namespace qor
