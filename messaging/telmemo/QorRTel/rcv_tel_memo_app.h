#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"

namespace qor {

// The received telephone memo viewer.
class CRcvTelMemoApp : public CQorAppT<CQorTelMemoReadDoc> {
 public:
  CRcvTelMemoApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorTelMemoReadDoc* document) override;
};

}  // namespace qor
