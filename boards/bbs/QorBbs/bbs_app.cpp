#include "boards/bbs/QorBbs/bbs_app.h"

namespace qor {

CBbsApp::CBbsApp() : CQorApp("QorBbs") {}

}  // namespace qor
