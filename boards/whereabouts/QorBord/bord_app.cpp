#include "boards/whereabouts/QorBord/bord_app.h"

namespace qor {

CBordApp::CBordApp() : CQorAppT("QorBord") {}

}  // namespace qor
