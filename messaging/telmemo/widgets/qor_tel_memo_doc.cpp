/*
 * Builds the sender first from the arguments and own record, then the caller list on the path that
 * sender gives, so sender_ must stay declared before callers_.
 */
#include "messaging/telmemo/widgets/qor_tel_memo_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

CQorTelMemoDoc::CQorTelMemoDoc(const ProgramInfo& program)
    : CQorTelMemoDoc(program, CQorApp::Instance()->Args(), CQorApp::Instance()->OwnRecord()) {}

CQorTelMemoDoc::CQorTelMemoDoc(const ProgramInfo& program, const ConnectArgs& args,
                               const UserRecord& own)
    : CQorDocument(program), sender_(args, own), callers_(sender_.CallerListPath()) {
  SetTitle(QString::fromStdString(args.loginName));
}

}  // namespace qor
