/*
 * Runs the message sender through a global application object, constructed before main.
 */
#include "messaging/message/QorMsg/msg_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorMsg);

qor::CMsgApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
