#include "organizer/schedule/QorISche/ische_app.h"

namespace qor {

CIScheApp::CIScheApp() : CQorApp("QorISche") {}

}  // namespace qor
