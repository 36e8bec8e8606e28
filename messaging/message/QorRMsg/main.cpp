/*
 * Runs the received-message viewer through a global application object, constructed before main.
 */
#include "messaging/message/QorRMsg/rcv_msg_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorRMsg);

qor::CRcvMsgApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
