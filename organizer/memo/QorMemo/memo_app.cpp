#include "organizer/memo/QorMemo/memo_app.h"

CMemoApp::CMemoApp() : CQorApp("QorMemo") {}
