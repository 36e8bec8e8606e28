/*
 * Binds the shared application template to the received-message document, leaving only the
 * constructor and view creation to define.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/message/widgets/qor_rcv_msg_doc.h"

namespace qor {

// The received-message viewer.
class CRcvMsgApp : public CQorAppT<CQorRcvMsgDoc> {
 public:
  CRcvMsgApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorRcvMsgDoc* document) override;
};

}  // namespace qor
