/*
 * Starts the mail composer through a global application object whose program index is fixed at
 * compile time.
 */
#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "messaging/mail/widgets/qor_mail_doc.h"
#include "messaging/mail/widgets/qor_mail_view.h"

QOR_VERSION_BLOCK(QorMail);

qor::CQorViewAppT<qor::ProgramIndex("QorMail"), qor::CQorMailDoc, qor::CQorMailView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
