#pragma once

#include "framework/widgets/qor_app.h"

// The calendar.
class CCaleApp : public CQorApp {
 public:
  CCaleApp();
};
