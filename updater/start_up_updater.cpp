#include "updater/start_up_updater.h"

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/network_folder.h"
#include "platform/paths.h"
#include "platform/profile_string.h"
#include "platform/program_starter.h"
#include "updater/update_file.h"
#include "updater/update_list.h"

namespace qor {
namespace {

constexpr size_t kPathBuffer = 260;  // 259 characters and the end

}  // namespace

std::string StartUpUpdater::SettingsName(std::string_view commandLine) {
  return commandLine.empty() ? std::string(kDefaultSettings) : std::string(commandLine);
}

int StartUpUpdater::Run(std::string_view commandLine) {
  const std::string settings = SettingsName(commandLine);
  if (!IsBareFileName(settings)) return 0;
  const std::string netDir = ReadProfileString("Environment", "NetDir", "", settings, kPathBuffer);
  // Without a network folder the list would be looked for relative to the root; there is
  // nothing to update then, and the main program tells the user what is missing.
  if (!netDir.empty()) {
    const std::time_t start = Clock::Now();
    SetNetworkFolder(netDir);
    const std::string programFolder = ProgramFolder();
    if (auto names = UpdateList::Read(JoinPath(netDir, UpdateList::kFileName))) {
      // Copies broken off at an earlier start would otherwise pile up, one per interruption.
      RemoveLeftTemporaryCopies(programFolder, *names, start);
      // Each name on its own: a refused, missing or failed one leaves the others to be copied.
      for (const std::string& name : *names) UpdateFile(netDir, programFolder, name);
    }
  }
  // The updater neither waits for the main program nor tells when it did not start.
  StartProgram(std::string(kMainProgram) + " " + std::string(commandLine), StartShowValue());
  return 0;
}

}  // namespace qor
