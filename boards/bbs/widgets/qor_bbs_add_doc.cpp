#include "boards/bbs/widgets/qor_bbs_add_doc.h"

#include "framework/widgets/qor_app.h"
#include "platform/profile_string.h"

namespace qor {

CQorBbsAddDoc::CQorBbsAddDoc(const ProgramInfo& program)
    : CQorBbsAddDoc(program, CQorApp::Instance()->Args(), CQorApp::Instance()->OwnRecord()) {}

CQorBbsAddDoc::CQorBbsAddDoc(const ProgramInfo& program, const ConnectArgs& args,
                             const UserRecord& own)
    : CQorDocument(program),
      addCheck_(ReadProfileInt("Environment", "AddCheck", 1, args.UserSettingsPath()) != 0),
      entry_(args, own) {
  SetTitle(QString::fromStdString(args.loginName));
}

}  // namespace qor
