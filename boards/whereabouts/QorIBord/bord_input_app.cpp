#include "boards/whereabouts/QorIBord/bord_input_app.h"

namespace qor {

CBordInputApp::CBordInputApp() : CQorAppT("QorIBord") {}

}  // namespace qor
