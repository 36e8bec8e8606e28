#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"

namespace qor {

// The sent telephone memo viewer.
class CDspTelMemoApp : public CQorAppT<CQorTelMemoReadDoc> {
 public:
  CDspTelMemoApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorTelMemoReadDoc* document) override;
};

}  // namespace qor
