#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The sent-items list.
class CSndListApp : public CQorAppT<CQorDocument> {
 public:
  CSndListApp();
};

}  // namespace qor
