#pragma once

#include "framework/widgets/qor_app.h"

// The chat room.
class CChatApp : public CQorApp {
 public:
  CChatApp();
};
