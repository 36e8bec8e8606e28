#include "messaging/lists/widgets/item_list_doc.h"

#include "framework/widgets/qor_app.h"
#include "platform/paths.h"
#include "platform/profile_string.h"

namespace qor {

CItemListDoc::CItemListDoc(const ProgramInfo& program) : CQorDocument(program) {
  SetTitle(QString::fromStdString(CQorApp::Instance()->Args().loginName));
}

std::string CItemListDoc::OwnLockText() {
  const CQorApp& app = *CQorApp::Instance();
  if (!app.OwnRecord().folderText.empty()) return app.OwnRecord().folderText;
  return UserFolderText(OwnUserNumber(app.Args()));
}

void CItemListDoc::ReadConfidentialColour(const std::string& settingsPath) {
  confidentialColour_ = ReadProfileInt("Environment", "ConfidentialColor", 0, settingsPath) != 0;
}

}  // namespace qor
