/*
 * Chooses the mail side and title from the program context and loads the mail while constructing,
 * so that the view finds the lookup result ready.
 */
#include "messaging/mail/widgets/qor_mail_read_doc.h"


namespace qor {

CQorMailReadDoc::CQorMailReadDoc(const ProgramContext& context)
    : CQorDocument(context),
      reading_(context.program.sentSide ? MailSide::kSent : MailSide::kReceived,
               context.args, context.ownRecord) {
  SetTitle(QString::fromStdString(Side() == MailSide::kReceived ? context.ownRecord.GetName()
                                                                : context.args.loginName));
  reading_.Load();
}

}  // namespace qor
