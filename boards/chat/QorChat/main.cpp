/*
 * Defines the global application object and hands it the command line.
 */
#include "boards/chat/QorChat/chat_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorChat);

qor::CChatApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
