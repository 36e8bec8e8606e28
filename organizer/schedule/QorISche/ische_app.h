#pragma once

#include "framework/widgets/qor_app.h"

// The schedule entry.
class CIScheApp : public CQorApp {
 public:
  CIScheApp();
};
