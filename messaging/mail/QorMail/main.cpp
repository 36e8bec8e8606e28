#include "messaging/mail/QorMail/mail_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorMail);

qor::CMailApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
