/*
 * Passes the program name QorABbs to the shared application base.
 */
#include "boards/bbs/QorABbs/bbs_add_app.h"

namespace qor {

CBbsAddApp::CBbsAddApp() : CQorAppT("QorABbs") {}

}  // namespace qor
