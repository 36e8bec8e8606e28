#pragma once

#include <cstdint>
#include <string>

namespace qor {

// The board's keys in the user settings, read at start and again on WM_RELOAD_SETTINGS.
struct WhereaboutsSettings {
  // Reads them from the user settings file (an empty path gives the defaults).
  void Load(const std::string& userSettingsPath);

  int autoUpdateSec = 0;           // [Environment] BordAutoUpdateSec; 0: no automatic refresh
  uint32_t startColor = 255;       // [Bord] StartColor, a colour reference 0x00BBGGRR
  uint32_t endColor = 16711680;    // [Bord] EndColor
  bool zeroSpace = false;          // [Bord] ZeroSpace
};

// The destination 在席 sets on the board user's own row: [Environment] StartText of the user
// settings, "在席" when it is empty.
std::string OwnPresentText(const std::string& userSettingsPath);

}  // namespace qor
