#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The received-message viewer.
class CRcvMsgApp : public CQorApp {
 public:
  CRcvMsgApp();
};

}  // namespace qor
