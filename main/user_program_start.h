#pragma once

#include <string>

// How the launcher starts the path of a program entry.
namespace qor {

enum class UserProgramStart {
  kStartDirectly,    // run as a program of its own, without arguments and never through a shell
  kOpenWithDesktop,  // handed to the desktop's file opener
};

// Directly: an absolute path naming a regular file that this user may execute, whose name
// has no extension or ".exe" (any case). Anything else, a script or document included, is
// opened by the desktop.
UserProgramStart ChooseUserProgramStart(const std::string& path);

// Starts the path as ChooseUserProgramStart says (the program detached, without arguments);
// nothing is checked or reported.
void StartUserProgram(const std::string& path);

}  // namespace qor
