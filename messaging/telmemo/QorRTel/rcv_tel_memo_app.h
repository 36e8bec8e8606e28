#pragma once

#include "framework/widgets/qor_app.h"

// The received telephone memo viewer.
class CRcvTelMemoApp : public CQorApp {
 public:
  CRcvTelMemoApp();
};
