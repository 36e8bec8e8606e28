/*
 * Supplies what the received and sent documents have in common: the window title, the lock text
 * and the colour setting.
 */
#include "messaging/lists/widgets/item_list_doc.h"

#include "platform/paths.h"
#include "platform/profile_string.h"

namespace qor {

CItemListDoc::CItemListDoc(const ProgramContext& context) : CQorDocument(context) {
  SetTitle(QString::fromStdString(context.args.loginName));
}

std::string CItemListDoc::OwnLockText() const {
  const UserRecord& own = Context().ownRecord;
  if (!own.folderText.empty()) return own.folderText;
  return UserFolderText(OwnUserNumber(Args()));
}

void CItemListDoc::ReadConfidentialColour(const std::string& settingsPath) {
  // Any value but 0 turns the colour on; until this is called it is off.
  confidentialColour_ = ReadProfileInt("Environment", "ConfidentialColor", 0, settingsPath) != 0;
}

}  // namespace qor
