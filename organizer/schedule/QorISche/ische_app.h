#pragma once

#include "framework/widgets/qor_app_t.h"

namespace qor {

// The schedule entry.
class CIScheApp : public CQorAppT<CQorDocument> {
 public:
  CIScheApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorDocument* document) override;
};

}  // namespace qor
