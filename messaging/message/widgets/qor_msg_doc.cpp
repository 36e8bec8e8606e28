/*
 * Hands the command line and own record to the sender that the view drives.
 */
#include "messaging/message/widgets/qor_msg_doc.h"


namespace qor {

CQorMsgDoc::CQorMsgDoc(const ProgramContext& context)
    : CQorDocument(context), sender_(context.args, context.ownRecord) {
  SetTitle(QString::fromStdString(context.args.loginName));
}

}  // namespace qor
