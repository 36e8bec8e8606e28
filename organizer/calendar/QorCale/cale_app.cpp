/*
 * Passes the program name "QorCale" to the shared application template.
 */
#include "organizer/calendar/QorCale/cale_app.h"

namespace qor {

CCaleApp::CCaleApp() : CQorAppT("QorCale") {}

}  // namespace qor
