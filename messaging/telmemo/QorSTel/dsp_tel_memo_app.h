#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The sent telephone memo viewer.
class CDspTelMemoApp : public CQorApp {
 public:
  CDspTelMemoApp();
};

}  // namespace qor
