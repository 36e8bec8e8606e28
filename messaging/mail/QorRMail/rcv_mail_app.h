#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The received-mail viewer.
class CRcvMailApp : public CQorAppT<CQorDocument> {
 public:
  CRcvMailApp();
};

}  // namespace qor
