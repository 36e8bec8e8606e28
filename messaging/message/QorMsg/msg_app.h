#pragma once

#include "framework/widgets/qor_app.h"

// The instant message sender.
class CMsgApp : public CQorApp {
 public:
  CMsgApp();
};
