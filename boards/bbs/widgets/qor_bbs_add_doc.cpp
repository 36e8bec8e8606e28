/*
 * Sets up the post entry's document from the program context; without an AddCheck setting the
 * default 1 keeps the empty-body question on.
 */
#include "boards/bbs/widgets/qor_bbs_add_doc.h"

#include "platform/profile_string.h"

namespace qor {

CQorBbsAddDoc::CQorBbsAddDoc(const ProgramContext& context)
    : CQorDocument(context),
      addCheck_(ReadProfileInt("Environment", "AddCheck", 1, context.args.UserSettingsPath()) != 0),
      entry_(context.args, context.ownRecord) {
  SetTitle(QString::fromStdString(context.args.loginName));
}

}  // namespace qor
