/*
 * Passes the program name QorBbs to the shared application base.
 */
#include "boards/bbs/QorBbs/bbs_app.h"

namespace qor {

CBbsApp::CBbsApp() : CQorAppT("QorBbs") {}

}  // namespace qor
