#include "messaging/mail/widgets/qor_mail_read_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

CQorMailReadDoc::CQorMailReadDoc(const ProgramInfo& program)
    : CQorMailReadDoc(program, CQorApp::Instance()->Args(), CQorApp::Instance()->OwnRecord()) {}

CQorMailReadDoc::CQorMailReadDoc(const ProgramInfo& program, const ConnectArgs& args,
                                 const UserRecord& own)
    : CQorDocument(program),
      args_(args),
      reading_(program.name == "QorSMail" ? MailSide::kSent : MailSide::kReceived, args, own) {
  SetTitle(QString::fromStdString(Side() == MailSide::kReceived ? own.GetName() : args.loginName));
  reading_.Load();
}

}  // namespace qor
