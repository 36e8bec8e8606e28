#pragma once

#include "messaging/lists/sent_item_store.h"
#include "messaging/lists/widgets/item_list_doc.h"

namespace qor {

// CQorSndListDoc: the sent items of the user, locked with the own folder text.
class CQorSndListDoc : public CItemListDoc {
  Q_OBJECT
 public:
  explicit CQorSndListDoc(const ProgramContext& context);

  SentItemStore& Store() override { return store_; }

 private:
  SentItemStore store_;
};

}  // namespace qor
