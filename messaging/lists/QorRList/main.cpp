/*
 * Runs the received-items list: one global application object takes main's arguments, and its Run
 * result is the exit code.
 */
#include "messaging/lists/QorRList/rcv_list_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorRList);

qor::CRcvListApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
