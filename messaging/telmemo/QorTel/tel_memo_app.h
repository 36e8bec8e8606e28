#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The telephone memo sender.
class CTelMemoApp : public CQorAppT<CQorDocument> {
 public:
  CTelMemoApp();
};

}  // namespace qor
