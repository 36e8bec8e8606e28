/*
 * Holds one process-wide folder and tests paths against it purely as text, without asking the file
 * system.
 */
#include "platform/network_folder.h"

#include "platform/paths.h"

namespace qor {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

void SetNetworkFolder(std::string_view folder) {
  // "/net/" and "/net" name the same folder; the root stays "/".
  while (folder.size() > 1 && folder.back() == kPathSeparator) folder.remove_suffix(1);
  Folder() = std::string(folder);
}

const std::string& NetworkFolder() { return Folder(); }

bool IsInNetworkFolder(std::string_view path) {
  const std::string& folder = Folder();
  if (folder.empty() || path.size() < folder.size()) return false;
  if (path.compare(0, folder.size(), folder) != 0) return false;
  // The match must end at a component boundary: with "/net", "/net/a" is inside but "/network" is
  // not. The root already ends in its separator.
  return path.size() == folder.size() || folder.back() == kPathSeparator ||
         path[folder.size()] == kPathSeparator;
}

}  // namespace qor
