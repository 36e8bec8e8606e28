#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The whereabouts board.
class CBordApp : public CQorAppT<CQorDocument> {
 public:
  CBordApp();
};

}  // namespace qor
