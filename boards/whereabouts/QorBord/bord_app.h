#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The whereabouts board.
class CBordApp : public CQorApp {
 public:
  CBordApp();
};

}  // namespace qor
