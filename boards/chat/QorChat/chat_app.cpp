#include "boards/chat/QorChat/chat_app.h"

CChatApp::CChatApp() : CQorApp("QorChat") {}
