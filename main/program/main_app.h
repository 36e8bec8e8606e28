#pragma once

#include "framework/widgets/qor_app.h"

// The main program.
class CMainApp : public CQorApp {
 public:
  CMainApp();
};
