#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The chat room.
class CChatApp : public CQorApp {
 public:
  CChatApp();
};

}  // namespace qor
