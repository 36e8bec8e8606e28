#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The telephone memo sender.
class CTelMemoApp : public CQorApp {
 public:
  CTelMemoApp();
};

}  // namespace qor
