#pragma once

#include "framework/widgets/qor_document.h"
#include "organizer/memo/memo_store.h"

namespace qor {

// The memo store's document: the memos of its place, loaded at the start.
class CQorMemoDoc : public CQorDocument {
  Q_OBJECT
 public:
  explicit CQorMemoDoc(const ProgramContext& context, MemoPlace place = {});

  MemoStore& Store() { return store_; }

 private:
  MemoStore store_;
};

}  // namespace qor
