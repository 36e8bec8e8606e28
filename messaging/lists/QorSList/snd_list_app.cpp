/*
 * Gives the application base the program name QorSList; the class adds nothing else.
 */
#include "messaging/lists/QorSList/snd_list_app.h"

namespace qor {

CSndListApp::CSndListApp() : CQorAppT("QorSList") {}

}  // namespace qor
