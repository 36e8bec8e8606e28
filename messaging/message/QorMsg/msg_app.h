#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The instant message sender.
class CMsgApp : public CQorAppT<CQorDocument> {
 public:
  CMsgApp();
};

}  // namespace qor
