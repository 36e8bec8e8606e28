#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The received-items list.
class CRcvListApp : public CQorAppT<CQorDocument> {
 public:
  CRcvListApp();
};

}  // namespace qor
