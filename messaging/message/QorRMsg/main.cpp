#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "messaging/message/widgets/qor_rcv_msg_doc.h"
#include "messaging/message/widgets/qor_rcv_msg_view.h"

QOR_VERSION_BLOCK(QorRMsg);

qor::CQorViewAppT<qor::ProgramIndex("QorRMsg"), qor::CQorRcvMsgDoc, qor::CQorRcvMsgView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
