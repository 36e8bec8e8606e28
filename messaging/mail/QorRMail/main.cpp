/*
 * Hands main's arguments to the global received-mail viewer application.
 */
#include "messaging/mail/QorRMail/rcv_mail_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorRMail);

qor::CRcvMailApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
