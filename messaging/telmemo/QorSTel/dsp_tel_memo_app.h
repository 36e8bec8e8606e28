#pragma once

#include "framework/widgets/qor_app.h"

// The sent telephone memo viewer.
class CDspTelMemoApp : public CQorApp {
 public:
  CDspTelMemoApp();
};
