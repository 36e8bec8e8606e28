#pragma once

#include <memory>

#include "framework/widgets/qor_document.h"
#include "messaging/lists/received_item_store.h"

namespace qor {

// CQorRcvListDoc: the received items of the user, the viewers started from them and the
// confidential colour.
class CQorRcvListDoc : public CQorDocument {
  Q_OBJECT
 public:
  // The list of the running program's UserFolder, locked with the own folder text.
  explicit CQorRcvListDoc(const ProgramInfo& program);

  ReceivedItemStore& Store() { return store_; }
  bool ConfidentialColour() const { return confidentialColour_; }
  // ConfidentialColor of section Environment of the user settings (default 0).
  void ReadConfidentialColour(const std::string& settingsPath);

  // RelaySettingsToViewers: WM_RELOAD_SETTINGS to every started frame whose class begins
  // with "Qor"; the number posted.
  int RelaySettingsToViewers() const;

 private:
  ReceivedItemStore store_;
  bool confidentialColour_ = false;
};

}  // namespace qor
