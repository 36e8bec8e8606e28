#include "boards/bbs/QorABbs/bbs_add_app.h"

CBbsAddApp::CBbsAddApp() : CQorApp("QorABbs") {}
