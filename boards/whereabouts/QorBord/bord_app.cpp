#include "boards/whereabouts/QorBord/bord_app.h"

namespace qor {

CBordApp::CBordApp() : CQorApp("QorBord") {}

}  // namespace qor
