/*
 * Lists a folder's entries with their kind, judged without following links; the caller gets the
 * whole listing or, with false, an empty one.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/path_at.h"

namespace qor {

bool ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  entries->clear();
  const int fd = OpenPath(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
  if (!dir) {
    // fdopendir takes over the descriptor only when it succeeds.
    close(fd);
    return false;
  }
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    FolderEntry item{entry->d_name};
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (fstatat(dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // DT_LNK stands in for other kinds too: a socket gets neither flag, like an entry whose
        // fstatat failed.
        type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_LNK;
      }
    }
    item.regular = type == DT_REG;
    item.folder = type == DT_DIR;
    entries->push_back(std::move(item));
    // readdir gives null at the end and on an error alike, so an errno left by fstatat must not
    // reach the check below.
    errno = 0;
  }
  if (errno != 0) {
    entries->clear();
    return false;
  }
  return true;
}

}  // namespace qor
