/*
 * Starts the sent-mail viewer by joining the mail reading document and view under a compile-time
 * program index.
 */
#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "messaging/mail/widgets/qor_mail_read_doc.h"
#include "messaging/mail/widgets/qor_mail_read_view.h"

QOR_VERSION_BLOCK(QorSMail);

qor::CQorViewAppT<qor::ProgramIndex("QorSMail"), qor::CQorMailReadDoc, qor::CQorMailReadView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
