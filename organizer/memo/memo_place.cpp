/*
 * Decides from the connect arguments where memos and settings lie, and makes sure that the folder
 * is there before the list is loaded.
 */
#include "organizer/memo/memo_place.h"

#include <cstdlib>
#include <filesystem>

#include "organizer/memo/memo_list.h"
#include "platform/paths.h"

namespace qor {
namespace {

std::string DataHome() {
  // A relative XDG_DATA_HOME is to be ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
  const char* home = std::getenv("HOME");
  // An unset or empty HOME gives /tmp/.local/share.
  return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

}  // namespace

std::string MemoPlace::StandaloneFolder() { return JoinPath(DataHome(), "moruka/memo"); }

MemoPlace MemoPlace::FromConnectArgs(const ConnectArgs& args) {
  MemoPlace place;
  if (args.connected && !args.userFolder.empty() && !args.iniName.empty()) {
    place.own = false;
    // Trailing slashes are dropped but a lone "/" stays: "/u/a//" becomes "/u/a".
    place.folder = args.userFolder;
    while (place.folder.size() > 1 && place.folder.back() == '/') place.folder.pop_back();
    place.settingsPath = args.UserSettingsPath();
    place.loginName = args.loginName;
  } else {
    place.folder = StandaloneFolder();
    place.settingsPath = kStandaloneSettings;
  }
  place.listPath = JoinPath(place.folder, kMemoListName);
  return place;
}

bool MemoPlace::PrepareFolder() const {
  if (!own) return IsDirectory(folder);
  std::error_code error;
  // The error is not looked at, since the folder check that follows decides the result.
  std::filesystem::create_directories(folder, error);
  return IsDirectory(folder);
}

}  // namespace qor
