#pragma once

#include <string>
#include <string_view>

// The start of a PC: the program folder brought up to date from the network folder's update
// list, then the main program started with the same settings-file name.
namespace qor {

class StartUpUpdater {
 public:
  static constexpr const char* kDefaultSettings = "qor.ini";
  static constexpr const char* kMainProgram = "QorMain";

  // The settings-file name of the command-line text: the text itself, else qor.ini.
  static std::string SettingsName(std::string_view commandLine);

  // Updates each file of the list and starts QorMain from the program folder with
  // "QorMain " + commandLine (its trailing blank kept when the text is empty). A settings
  // name that is not a bare file name ends it at once: nothing is copied or started.
  // Nothing is reported; the result is always 0.
  static int Run(std::string_view commandLine);
};

}  // namespace qor
