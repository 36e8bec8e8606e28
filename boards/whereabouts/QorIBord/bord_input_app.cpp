#include "boards/whereabouts/QorIBord/bord_input_app.h"

CBordInputApp::CBordInputApp() : CQorApp("QorIBord") {}
