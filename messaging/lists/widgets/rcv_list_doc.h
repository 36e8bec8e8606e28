#pragma once

#include "messaging/lists/received_item_store.h"
#include "messaging/lists/widgets/item_list_doc.h"

namespace qor {

// CQorRcvListDoc: the received items of the user, locked with the own folder text.
class CQorRcvListDoc : public CItemListDoc {
  Q_OBJECT
 public:
  explicit CQorRcvListDoc(const ProgramContext& context);

  ReceivedItemStore& Store() override { return store_; }

  // RelaySettingsToViewers: WM_RELOAD_SETTINGS to every started frame whose class begins
  // with "Qor"; the number posted.
  int RelaySettingsToViewers() const;

 private:
  ReceivedItemStore store_;
};

}  // namespace qor
