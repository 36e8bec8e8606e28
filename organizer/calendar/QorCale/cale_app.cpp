#include "organizer/calendar/QorCale/cale_app.h"

CCaleApp::CCaleApp() : CQorApp("QorCale") {}
