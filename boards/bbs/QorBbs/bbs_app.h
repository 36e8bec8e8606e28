#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The board viewer.
class CBbsApp : public CQorApp {
 public:
  CBbsApp();
};

}  // namespace qor
