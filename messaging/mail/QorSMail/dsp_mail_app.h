#pragma once

#include "framework/widgets/qor_app.h"

// The sent-mail viewer.
class CDspMailApp : public CQorApp {
 public:
  CDspMailApp();
};
