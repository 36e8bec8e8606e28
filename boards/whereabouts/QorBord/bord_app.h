/*
 * Declares the board's application, which supplies its commands and view on the plain document
 * class.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The whereabouts board.
class CBordApp : public CQorAppT<CQorDocument> {
 public:
  CBordApp();

 protected:
  void AddFrameCommands(CQorFrame& frame) override;
  QWidget* CreateView(CQorFrame* frame, CQorDocument* document) override;
};

}  // namespace qor
