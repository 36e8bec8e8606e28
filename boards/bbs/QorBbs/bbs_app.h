#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The board viewer.
class CBbsApp : public CQorAppT<CQorDocument> {
 public:
  CBbsApp();
};

}  // namespace qor
