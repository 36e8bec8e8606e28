#include "boards/bbs/QorBbs/bbs_app.h"

CBbsApp::CBbsApp() : CQorApp("QorBbs") {}
