#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The memo store.
class CMemoApp : public CQorApp {
 public:
  CMemoApp();
};

}  // namespace qor
