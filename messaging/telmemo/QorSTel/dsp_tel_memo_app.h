#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The sent telephone memo viewer.
class CDspTelMemoApp : public CQorAppT<CQorDocument> {
 public:
  CDspTelMemoApp();
};

}  // namespace qor
