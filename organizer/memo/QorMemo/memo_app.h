#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The memo store.
class CMemoApp : public CQorAppT<CQorDocument> {
 public:
  CMemoApp();
};

}  // namespace qor
