#pragma once

#include "boards/whereabouts/whereabouts_entry.h"
#include "framework/widgets/qor_app_t.h"

namespace qor {

// The whereabouts entry: one user's record for one day, edited in a fixed-size form.
class CBordInputApp : public CQorAppT<CQorDocument> {
 public:
  CBordInputApp();

 protected:
  // A target that names no user folder ends the program with its message.
  bool InitInstance() override;
  void AddFrameCommands(CQorFrame& frame) override;
  QWidget* CreateView(CQorFrame* frame, CQorDocument* document) override;

 private:
  WhereaboutsEntry entry_;
};

}  // namespace qor
