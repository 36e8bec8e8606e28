/*
 * Builds the composer's document from the running program's arguments and own user record, or from
 * ones handed in, and titles it with the login name.
 */
#include "messaging/mail/widgets/qor_mail_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

CQorMailDoc::CQorMailDoc(const ProgramInfo& program)
    : CQorMailDoc(program, CQorApp::Instance()->Args(), CQorApp::Instance()->OwnRecord()) {}

CQorMailDoc::CQorMailDoc(const ProgramInfo& program, const ConnectArgs& args,
                         const UserRecord& own)
    : CQorDocument(program), args_(args), composer_(args, own) {
  SetTitle(QString::fromStdString(args.loginName));
}

}  // namespace qor
