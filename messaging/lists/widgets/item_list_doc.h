#pragma once

#include <string>

#include "framework/widgets/qor_document.h"
#include "messaging/lists/item_list_store.h"

namespace qor {

// CItemListDoc: what the received and sent lists' documents share: the items of the user's
// list file, the viewers started from them and the confidential colour. The title is the
// LoginName.
class CItemListDoc : public CQorDocument {
  Q_OBJECT
 public:
  explicit CItemListDoc(const ProgramContext& context);

  virtual ItemListStore& Store() = 0;
  bool ConfidentialColour() const { return confidentialColour_; }
  // ConfidentialColor of section Environment of the user settings (default 0).
  void ReadConfidentialColour(const std::string& settingsPath);

 protected:
  // The own folder text, the lock text of the list files; the last three characters of
  // UserFolder stand in while the own record is missing.
  std::string OwnLockText() const;

 private:
  bool confidentialColour_ = false;
};

}  // namespace qor
