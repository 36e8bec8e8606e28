#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The whereabouts entry.
class CBordInputApp : public CQorAppT<CQorDocument> {
 public:
  CBordInputApp();
};

}  // namespace qor
