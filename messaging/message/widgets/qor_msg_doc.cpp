/*
 * Builds the message sender's document, by default from the running application, so CQorApp must
 * exist before the short constructor is used.
 */
#include "messaging/message/widgets/qor_msg_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

CQorMsgDoc::CQorMsgDoc(const ProgramInfo& program)
    : CQorMsgDoc(program, CQorApp::Instance()->Args(), CQorApp::Instance()->OwnRecord()) {}

CQorMsgDoc::CQorMsgDoc(const ProgramInfo& program, const ConnectArgs& args, const UserRecord& own)
    : CQorDocument(program), args_(args), sender_(args, own) {
  SetTitle(QString::fromStdString(args.loginName));
}

}  // namespace qor
