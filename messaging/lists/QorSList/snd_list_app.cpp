#include "messaging/lists/QorSList/snd_list_app.h"

CSndListApp::CSndListApp() : CQorApp("QorSList") {}
