#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The received-items list.
class CRcvListApp : public CQorApp {
 public:
  CRcvListApp();
};

}  // namespace qor
