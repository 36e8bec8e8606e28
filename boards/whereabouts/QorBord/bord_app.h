#pragma once

#include "framework/widgets/qor_app.h"

// The whereabouts board.
class CBordApp : public CQorApp {
 public:
  CBordApp();
};
