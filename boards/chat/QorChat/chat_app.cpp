#include "boards/chat/QorChat/chat_app.h"

namespace qor {

CChatApp::CChatApp() : CQorApp("QorChat") {}

}  // namespace qor
