#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The mail composer.
class CMailApp : public CQorAppT<CQorDocument> {
 public:
  CMailApp();
};

}  // namespace qor
