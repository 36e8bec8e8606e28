#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The received-message viewer.
class CRcvMsgApp : public CQorAppT<CQorDocument> {
 public:
  CRcvMsgApp();
};

}  // namespace qor
