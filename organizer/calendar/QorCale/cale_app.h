#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The calendar.
class CCaleApp : public CQorApp {
 public:
  CCaleApp();
};

}  // namespace qor
