/*
 * Declares the application class of the sent list, which supplies only a program name and the
 * view's creation.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/lists/widgets/snd_list_doc.h"

namespace qor {

// The sent-items list.
class CSndListApp : public CQorAppT<CQorSndListDoc> {
 public:
  CSndListApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorSndListDoc* document) override;
};

}  // namespace qor
