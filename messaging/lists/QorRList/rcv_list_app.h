#pragma once

#include "framework/widgets/qor_app.h"

// The received-items list.
class CRcvListApp : public CQorApp {
 public:
  CRcvListApp();
};
