#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The received telephone memo viewer.
class CRcvTelMemoApp : public CQorAppT<CQorDocument> {
 public:
  CRcvTelMemoApp();
};

}  // namespace qor
