#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The calendar.
class CCaleApp : public CQorAppT<CQorDocument> {
 public:
  CCaleApp();
};

}  // namespace qor
