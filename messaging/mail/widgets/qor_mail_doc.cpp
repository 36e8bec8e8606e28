/*
 * Hands the program's arguments and own user record to the composer it holds.
 */
#include "messaging/mail/widgets/qor_mail_doc.h"


namespace qor {

CQorMailDoc::CQorMailDoc(const ProgramContext& context)
    : CQorDocument(context), composer_(context.args, context.ownRecord) {
  SetTitle(QString::fromStdString(context.args.loginName));
}

}  // namespace qor
