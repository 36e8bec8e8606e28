#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The received telephone memo viewer.
class CRcvTelMemoApp : public CQorApp {
 public:
  CRcvTelMemoApp();
};

}  // namespace qor
