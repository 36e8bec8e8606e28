#include "platform/path_at.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string_view>

#include "platform/network_folder.h"
#include "platform/paths.h"

namespace qor {
namespace {

constexpr uint64_t kNoLinkBeneath = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;

// Set once a kernel (or a sandbox's filter) refuses openat2.
std::atomic<bool> walkOnly{false};

bool IsRefusedCall(int err) { return err == ENOSYS || err == EPERM || err == E2BIG; }

int CloseKeepingErrno(int fd) {
  const int err = errno;
  close(fd);
  errno = err;
  return -1;
}

// openat of one component with O_NOFOLLOW. A link where a folder must be fails with ENOTDIR
// under O_DIRECTORY: it reports ELOOP, as every other link met on the way does.
int OpenComponent(int folder, const std::string& name, int oflags, unsigned mode) {
  const int fd = openat(folder, name.c_str(), oflags | O_NOFOLLOW, mode);
  if (fd < 0 && errno == ENOTDIR && (oflags & O_DIRECTORY)) {
    struct stat st;
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      errno = ELOOP;
    }
  }
  return fd;
}

// One component below folder that must be a folder and no link.
int OpenFolderComponent(int folder, const std::string& name) {
  if (name == "..") {
    errno = EXDEV;
    return -1;
  }
  return OpenComponent(folder, name, O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
}

// The walk: every component but the last one opened as a folder, the last one with oflags.
int WalkBeneath(int root, std::string_view below, int oflags, unsigned mode) {
  int folder = root;
  auto closeFolder = [&] {
    if (folder != root) CloseKeepingErrno(folder);
  };
  for (;;) {
    while (!below.empty() && below.front() == '/') below.remove_prefix(1);
    const size_t end = below.find('/');
    std::string name(below.substr(0, end));
    std::string_view rest = end == std::string_view::npos ? std::string_view() : below.substr(end);
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    if (name == "." && !rest.empty()) {
      below = rest;
      continue;
    }
    if (rest.empty()) {
      if (name == "..") {
        closeFolder();
        errno = EXDEV;
        return -1;
      }
      const int fd = OpenComponent(folder, name, oflags, mode);
      closeFolder();
      return fd;
    }
    const int next = OpenFolderComponent(folder, name);
    closeFolder();
    if (next < 0) return -1;
    folder = next;
    below = rest;
  }
}

int OpenBeneath(int root, const std::string& below, int oflags, unsigned mode) {
  if (!walkOnly.load(std::memory_order_relaxed)) {
    struct open_how how {};
    how.flags = static_cast<uint64_t>(oflags);
    how.mode = (oflags & O_CREAT) ? mode : 0;
    how.resolve = kNoLinkBeneath;
    for (;;) {
      const long fd = syscall(SYS_openat2, root, below.c_str(), &how, sizeof how);
      if (fd >= 0) return static_cast<int>(fd);
      if (errno == EINTR) continue;
      // EAGAIN: a rename raced the lookup; the walk has no such limit.
      if (errno == EAGAIN) break;
      if (!IsRefusedCall(errno)) return -1;
      walkOnly.store(true, std::memory_order_relaxed);
      break;
    }
  }
  return WalkBeneath(root, below, oflags, mode);
}

}  // namespace

PathAt::~PathAt() {
  if (owned_) close(folder_);
}

bool PathAt::Resolve(const std::string& path) {
  if (owned_) close(folder_);
  folder_ = AT_FDCWD;
  owned_ = false;
  std::string below;
  shared_ = PathBelowNetworkFolder(path, &below);
  if (!shared_) {
    name_ = path;
    return true;
  }
  const int root = NetworkFolderDescriptor();
  if (root < 0) {
    errno = ENOENT;
    return false;
  }
  while (below.size() > 1 && below.back() == '/') below.pop_back();
  const size_t slash = below.rfind('/');
  name_ = slash == std::string::npos ? below : below.substr(slash + 1);
  // "." only as the network folder itself.
  if (name_.empty() || name_ == ".." || (name_ == "." && below != ".")) {
    errno = EINVAL;
    return false;
  }
  if (slash == std::string::npos) {
    folder_ = root;
    return true;
  }
  const int fd = OpenBeneath(root, below.substr(0, slash),
                             O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  folder_ = fd;
  owned_ = true;
  return true;
}

int OpenPath(const std::string& path, int oflags, unsigned mode) {
  std::string below;
  if (!PathBelowNetworkFolder(path, &below)) return open(path.c_str(), oflags, mode);
  return OpenBelowNetworkFolder(below, oflags, mode);
}

int OpenBelowNetworkFolder(const std::string& below, int oflags, unsigned mode) {
  const int root = NetworkFolderDescriptor();
  if (root < 0) {
    errno = ENOENT;
    return -1;
  }
  // One component needs no resolution rules: O_NOFOLLOW refuses a link, and ".." is refused.
  if (below.find('/') == std::string::npos && below != "..") {
    return openat(root, below.c_str(), oflags | O_NOFOLLOW, mode);
  }
  return OpenBeneath(root, below, oflags, mode);
}

bool UnlinkPath(const std::string& path) {
  PathAt at;
  return at.Resolve(path) && unlinkat(at.Folder(), at.Name(), 0) == 0;
}

void UseComponentWalkForTesting(bool walk) { walkOnly.store(walk); }

}  // namespace qor
