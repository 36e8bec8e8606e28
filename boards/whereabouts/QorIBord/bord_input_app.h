#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The whereabouts entry.
class CBordInputApp : public CQorApp {
 public:
  CBordInputApp();
};

}  // namespace qor
