#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The sent-items list.
class CSndListApp : public CQorApp {
 public:
  CSndListApp();
};

}  // namespace qor
