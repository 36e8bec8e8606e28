/*
 * Runs the sent-items list: one global application object takes the arguments and returns the exit
 * code.
 */
#include "messaging/lists/QorSList/snd_list_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorSList);

qor::CSndListApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
