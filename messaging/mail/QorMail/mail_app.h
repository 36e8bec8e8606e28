#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The mail composer.
class CMailApp : public CQorApp {
 public:
  CMailApp();
};

}  // namespace qor
