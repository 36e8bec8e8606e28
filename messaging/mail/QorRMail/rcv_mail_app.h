#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The received-mail viewer.
class CRcvMailApp : public CQorApp {
 public:
  CRcvMailApp();
};

}  // namespace qor
