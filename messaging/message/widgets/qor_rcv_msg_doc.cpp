/*
 * Passes the command line to the message collector that the view reads from.
 */
#include "messaging/message/widgets/qor_rcv_msg_doc.h"


namespace qor {

CQorRcvMsgDoc::CQorRcvMsgDoc(const ProgramContext& context)
    : CQorDocument(context), messages_(context.args) {
  SetTitle(QString::fromStdString(context.ownRecord.name));
}

}  // namespace qor
