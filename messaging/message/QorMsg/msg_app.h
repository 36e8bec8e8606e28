#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The instant message sender.
class CMsgApp : public CQorApp {
 public:
  CMsgApp();
};

}  // namespace qor
