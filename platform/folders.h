#pragma once

#include <string>

// The three folders of a PC. Each ends without a separator.
namespace qor {

// Folder of the running executable.
std::string ProgramFolder();

// Where bare settings names live: $QOR_WINDIR, else $XDG_CONFIG_HOME/moruka (~/.config/moruka).
std::string MachineSettingsFolder();

// Per-user runtime folder for the single-instance lock: $QOR_RUNDIR, else
// $XDG_RUNTIME_DIR/moruka, else /tmp/moruka-<uid>. Created with mode 0700 when missing;
// "" when it is not a folder of this user's (nothing may then be put there).
std::string RuntimeFolder();

}  // namespace qor
