#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The chat room.
class CChatApp : public CQorAppT<CQorDocument> {
 public:
  CChatApp();
};

}  // namespace qor
