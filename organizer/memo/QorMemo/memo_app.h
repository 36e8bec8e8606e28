#pragma once

#include "framework/widgets/qor_app.h"

// The memo store.
class CMemoApp : public CQorApp {
 public:
  CMemoApp();
};
