#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/message/widgets/qor_msg_doc.h"

namespace qor {

// The instant message sender.
class CMsgApp : public CQorAppT<CQorMsgDoc> {
 public:
  CMsgApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorMsgDoc* document) override;
};

}  // namespace qor
