#pragma once

#include "framework/widgets/qor_app.h"

namespace qor {

// The sent-mail viewer.
class CDspMailApp : public CQorApp {
 public:
  CDspMailApp();
};

}  // namespace qor
