/*
 * Ties the viewer's received messages and its own copy of the command-line arguments to one
 * document titled with the own name.
 */
#include "messaging/message/widgets/qor_rcv_msg_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

// The application object must exist before this constructor runs.
CQorRcvMsgDoc::CQorRcvMsgDoc(const ProgramInfo& program)
    : CQorRcvMsgDoc(program, CQorApp::Instance()->Args(), CQorApp::Instance()->OwnRecord()) {}

CQorRcvMsgDoc::CQorRcvMsgDoc(const ProgramInfo& program, const ConnectArgs& args,
                             const UserRecord& own)
    : CQorDocument(program), args_(args), messages_(args) {
  SetTitle(QString::fromStdString(own.name));
}

}  // namespace qor
