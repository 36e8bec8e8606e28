/*
 * Declares the calendar application on the framework's document template, with overrides that
 * supply the frame commands and the view.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"

namespace qor {

// The calendar.
class CCaleApp : public CQorAppT<CQorCaleDoc> {
 public:
  CCaleApp();

 protected:
  void AddFrameCommands(CQorFrame& frame) override;
  QWidget* CreateView(CQorFrame* frame, CQorCaleDoc* document) override;
};

}  // namespace qor
