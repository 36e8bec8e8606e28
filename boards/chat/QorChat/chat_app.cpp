#include "boards/chat/QorChat/chat_app.h"

namespace qor {

CChatApp::CChatApp() : CQorAppT("QorChat") {}

}  // namespace qor
