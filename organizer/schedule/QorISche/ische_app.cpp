#include "organizer/schedule/QorISche/ische_app.h"

CIScheApp::CIScheApp() : CQorApp("QorISche") {}
