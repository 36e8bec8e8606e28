#include "organizer/schedule/QorISche/ische_app.h"

namespace qor {

CIScheApp::CIScheApp() : CQorAppT("QorISche") {}

}  // namespace qor
