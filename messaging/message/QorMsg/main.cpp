#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "messaging/message/widgets/qor_msg_doc.h"
#include "messaging/message/widgets/qor_msg_view.h"

QOR_VERSION_BLOCK(QorMsg);

qor::CQorViewAppT<qor::ProgramIndex("QorMsg"), qor::CQorMsgDoc, qor::CQorMsgView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
