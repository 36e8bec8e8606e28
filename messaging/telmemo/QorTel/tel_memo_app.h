/*
 * Joins the memo sender's document type to the application template and supplies the matching view
 * through CreateView.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/telmemo/widgets/qor_tel_memo_doc.h"

namespace qor {

// The telephone memo sender.
class CTelMemoApp : public CQorAppT<CQorTelMemoDoc> {
 public:
  CTelMemoApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorTelMemoDoc* document) override;
};

}  // namespace qor
