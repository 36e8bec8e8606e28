#include "messaging/mail/QorSMail/dsp_mail_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorSMail);

qor::CDspMailApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
