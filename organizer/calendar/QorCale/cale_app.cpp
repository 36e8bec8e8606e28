#include "organizer/calendar/QorCale/cale_app.h"

namespace qor {

CCaleApp::CCaleApp() : CQorApp("QorCale") {}

}  // namespace qor
