/*
 * Declares the application class of the received list, which supplies only a program name and the
 * view's creation.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/lists/widgets/rcv_list_doc.h"

namespace qor {

// The received-items list.
class CRcvListApp : public CQorAppT<CQorRcvListDoc> {
 public:
  CRcvListApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorRcvListDoc* document) override;
};

}  // namespace qor
