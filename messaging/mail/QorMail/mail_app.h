#pragma once

#include "framework/widgets/qor_app.h"

// The mail composer.
class CMailApp : public CQorApp {
 public:
  CMailApp();
};
