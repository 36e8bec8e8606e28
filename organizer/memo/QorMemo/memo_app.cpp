#include "organizer/memo/QorMemo/memo_app.h"

namespace qor {

CMemoApp::CMemoApp() : CQorApp("QorMemo") {}

}  // namespace qor
