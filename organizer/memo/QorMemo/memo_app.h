#pragma once

#include "framework/widgets/qor_app_t.h"
#include "organizer/memo/widgets/memo_doc.h"

namespace qor {

// The memo store.
class CMemoApp : public CQorAppT<CQorMemoDoc> {
 public:
  CMemoApp();

 protected:
  std::unique_ptr<CQorMemoDoc> CreateProgramDocument() override;
  // The window keeps its rectangle and the [Memo] keys where the memos' settings are.
  std::unique_ptr<CQorFrame> CreateFrame() override;
  QWidget* CreateView(CQorFrame* frame, CQorMemoDoc* document) override;
};

}  // namespace qor
