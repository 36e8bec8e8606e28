#pragma once

#include "framework/widgets/qor_app.h"

// The telephone memo sender.
class CTelMemoApp : public CQorApp {
 public:
  CTelMemoApp();
};
