/*
 * Ties the post entry document to its view by filling in the CreateView step of CQorAppT.
 */
#pragma once

#include "boards/bbs/widgets/qor_bbs_add_doc.h"
#include "framework/widgets/qor_app_t.h"

namespace qor {

// The post entry.
class CBbsAddApp : public CQorAppT<CQorBbsAddDoc> {
 public:
  CBbsAddApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorBbsAddDoc* document) override;
};

}  // namespace qor
