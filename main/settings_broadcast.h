#pragma once

#include "framework/started_program_map.h"

// After the settings sheet: every frame of a program that this program started, and whose
// class begins with "Qor", is told to read its settings again (WM_RELOAD_SETTINGS, posted).
namespace qor {

// The number of frames told.
int BroadcastSettingsChanged(const StartedProgramMap& started);

}  // namespace qor
