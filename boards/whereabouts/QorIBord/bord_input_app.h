#pragma once

#include "framework/widgets/qor_app.h"

// The whereabouts entry.
class CBordInputApp : public CQorApp {
 public:
  CBordInputApp();
};
