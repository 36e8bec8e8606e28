#pragma once

#include "framework/widgets/qor_app.h"

// The post entry.
class CBbsAddApp : public CQorApp {
 public:
  CBbsAddApp();
};
