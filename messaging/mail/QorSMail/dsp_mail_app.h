#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The sent-mail viewer.
class CDspMailApp : public CQorAppT<CQorDocument> {
 public:
  CDspMailApp();
};

}  // namespace qor
