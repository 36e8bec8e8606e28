/*
 * Fills in three framework steps for the board viewer: making the document, adding frame commands
 * and building the view.
 */
#pragma once

#include "boards/bbs/widgets/qor_bbs_doc.h"
#include "framework/widgets/qor_app_t.h"

namespace qor {

// The board viewer.
class CBbsApp : public CQorAppT<CQorBbsDoc> {
 public:
  CBbsApp();

 protected:
  std::unique_ptr<CQorBbsDoc> CreateProgramDocument() override;
  void AddFrameCommands(CQorFrame& frame) override;
  QWidget* CreateView(CQorFrame* frame, CQorBbsDoc* document) override;
};

}  // namespace qor
