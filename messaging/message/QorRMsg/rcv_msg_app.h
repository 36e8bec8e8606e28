#pragma once

#include "framework/widgets/qor_app.h"

// The received-message viewer.
class CRcvMsgApp : public CQorApp {
 public:
  CRcvMsgApp();
};
