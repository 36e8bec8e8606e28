#include "main/settings_broadcast.h"

#include "framework/started_programs.h"

namespace qor {

int BroadcastSettingsChanged(const StartedProgramMap& started) {
  return PostToStartedWindows(started, CloseForm::kClassPrefix, WM_RELOAD_SETTINGS);
}

}  // namespace qor
