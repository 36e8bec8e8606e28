#include "organizer/memo/QorMemo/memo_app.h"

namespace qor {

CMemoApp::CMemoApp() : CQorAppT("QorMemo") {}

}  // namespace qor
