#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The post entry.
class CBbsAddApp : public CQorApp {
 public:
  CBbsAddApp();
};

}  // namespace qor
