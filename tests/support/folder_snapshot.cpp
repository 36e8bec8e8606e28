/*
 * Turns a folder tree into a map of strings, so that a test compares two states of it with one map
 * comparison; a folder that cannot be opened gives an empty map.
 */
#include "support/folder_snapshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/file_bytes.h"

namespace qor::test {

std::map<std::string, std::string> FolderSnapshot(const std::string& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string path = it->path().string();
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) continue;
    // st_mode holds the kind and the permissions in one number, printed in decimal: a regular file
    // of mode 0600 owned by user 1000 starts with "33152 1000 ".
    std::string form = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " ";
    if (S_ISLNK(st.st_mode)) {
      form += fs::read_symlink(path, error).string();
    } else if (S_ISREG(st.st_mode)) {
      form += ReadBytes(path);
    }
    entries[fs::relative(path, folder).string()] = form;
  }
  return entries;
}

void WritePrivateFolder(const std::string& folder, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    const std::string path = folder + "/" + name;
    WriteBytes(path, bytes);
    // chmod, unlike the mode given at creation, is not narrowed by the umask.
    chmod(path.c_str(), 0600);
  }
}

}  // namespace qor::test
