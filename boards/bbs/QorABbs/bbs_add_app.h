#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The post entry.
class CBbsAddApp : public CQorAppT<CQorDocument> {
 public:
  CBbsAddApp();
};

}  // namespace qor
