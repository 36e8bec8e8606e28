#pragma once

#include "framework/widgets/qor_app.h"

// The sent-items list.
class CSndListApp : public CQorApp {
 public:
  CSndListApp();
};
