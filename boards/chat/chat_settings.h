#pragma once

#include <string>

namespace qor {

// The chat's keys in the user settings.
struct ChatSettings {
  // Reads them from the user settings file (an empty path gives the defaults).
  void Load(const std::string& userSettingsPath);
  // The conversation pane's widths into [Cale]; false when nothing was written.
  bool SavePaneWidths(const std::string& userSettingsPath) const;

  int checkSec = 1;        // [Environment] ChatCheckSec: poll period in ticks, 0 never
  int paneWidth = 200;     // [Cale] cxCur: the conversation pane's width
  int paneMinimum = 0;     // [Cale] cxMin: its minimum width
};

}  // namespace qor
