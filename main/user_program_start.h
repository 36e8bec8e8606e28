#pragma once

#include <string>
#include <vector>

// How the launcher starts the text of a program entry.
namespace qor {

enum class UserProgramStart {
  kStartDirectly,    // run as a program of its own with its arguments, never through a shell
  kOpenWithDesktop,  // handed to the desktop's file opener
};

// What a program entry's text starts.
struct UserProgramLaunch {
  UserProgramStart how = UserProgramStart::kOpenWithDesktop;
  std::string path;  // the program, or the document to open
  std::vector<std::string> arguments;
};

// A program is an absolute path naming a regular file that this user may execute, whose
// name has no extension or ".exe" (any case). The whole text naming a program starts it
// without arguments; a text naming any other file opens that file with the desktop.
// Otherwise the text is split as a command line is (blanks separate, double quotes group,
// no shell and no search of PATH): a program as its first word starts with the other
// words as its arguments; anything else goes to the desktop's opener.
UserProgramLaunch ChooseUserProgramStart(const std::string& text);

// Starts the text as ChooseUserProgramStart says (the program detached); nothing is
// checked or reported.
void StartUserProgram(const std::string& text);

}  // namespace qor
