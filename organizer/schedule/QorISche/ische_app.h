#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The schedule entry.
class CIScheApp : public CQorApp {
 public:
  CIScheApp();
};

}  // namespace qor
