#pragma once

#include "framework/widgets/qor_app.h"

// The received-mail viewer.
class CRcvMailApp : public CQorApp {
 public:
  CRcvMailApp();
};
