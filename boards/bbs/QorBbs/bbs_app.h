#pragma once

#include "framework/widgets/qor_app.h"

// The board viewer.
class CBbsApp : public CQorApp {
 public:
  CBbsApp();
};
