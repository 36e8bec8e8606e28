#include "boards/whereabouts/QorBord/bord_app.h"

CBordApp::CBordApp() : CQorApp("QorBord") {}
