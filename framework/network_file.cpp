/*
 * Joins a folder with the fixed name of a suite file.
 */
#include "framework/network_file.h"

#include "platform/paths.h"

namespace qor {

std::string NetworkFilePath(const std::string& folder, NetworkFile file) {
  return JoinPath(folder, NetworkFileName(file));
}

}  // namespace qor
