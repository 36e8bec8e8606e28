#include "platform/network_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/paths.h"

namespace qor {
namespace {

// Set by the program's start (and by tests) before other threads run; the descriptor is
// opened once, by whichever thread needs it first.
struct Folder {
  std::string written;   // as set, without a trailing separator
  std::string resolved;  // where its links lead, once opened
  std::atomic<int> fd{-1};
  bool remote = false;
  std::mutex opening;
};

bool IsRemoteFileSystem(int fd) {
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return true;  // unknown: ask the path, as a share needs
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x517B:      // SMB
    case 0x65735546:  // FUSE (sshfs and the like)
    case 0x61756673:  // AFS
    case 0x73757245:  // Coda
    case 0x00C36400:  // Ceph
      return true;
    default:
      return false;
  }
}

Folder& Current() {
  static Folder folder;
  return folder;
}

std::string WithoutTrailingSeparators(std::string_view folder) {
  // "/net/" and "/net" name the same folder; the root stays "/".
  while (folder.size() > 1 && folder.back() == kPathSeparator) folder.remove_suffix(1);
  return std::string(folder);
}

// The part of path below folder, or false when path is not at or below it.
bool Below(std::string_view path, const std::string& folder, std::string* below) {
  if (folder.empty() || path.size() < folder.size()) return false;
  if (path.compare(0, folder.size(), folder) != 0) return false;
  std::string_view rest = path.substr(folder.size());
  if (!rest.empty() && folder.back() != kPathSeparator && rest.front() != kPathSeparator) {
    return false;
  }
  while (!rest.empty() && rest.front() == kPathSeparator) rest.remove_prefix(1);
  if (below) *below = rest.empty() ? std::string(".") : std::string(rest);
  return true;
}

}  // namespace

void SetNetworkFolder(std::string_view folder) {
  Folder& current = Current();
  std::lock_guard<std::mutex> hold(current.opening);
  if (current.fd >= 0) close(current.fd);
  current.fd = -1;
  current.written = WithoutTrailingSeparators(folder);
  current.resolved.clear();
  current.remote = false;
}

const std::string& NetworkFolder() { return Current().written; }

int NetworkFolderDescriptor() {
  Folder& current = Current();
  if (const int fd = current.fd.load(std::memory_order_acquire); fd >= 0) return fd;
  std::lock_guard<std::mutex> hold(current.opening);
  if (current.fd >= 0 || current.written.empty()) return current.fd;
  // The one place that follows links: the folder itself, as the administrator mounted it.
  const int fd = open(current.written.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    std::unique_ptr<char, void (*)(void*)> real(realpath(current.written.c_str(), nullptr), free);
    current.resolved = real ? WithoutTrailingSeparators(real.get()) : std::string();
    if (current.resolved == current.written) current.resolved.clear();
    current.remote = IsRemoteFileSystem(fd);
    current.fd.store(fd, std::memory_order_release);
  }
  return fd;
}

bool NetworkFolderIsRemote() { return NetworkFolderDescriptor() < 0 || Current().remote; }

bool PathBelowNetworkFolder(std::string_view path, std::string* below) {
  const Folder& current = Current();
  if (Below(path, current.written, below)) return true;
  // The resolved form is known (and published) once the descriptor is open.
  if (NetworkFolderDescriptor() < 0) return false;
  return Below(path, current.resolved, below);
}

bool IsInNetworkFolder(std::string_view path) {
  return PathBelowNetworkFolder(path, nullptr) && NetworkFolderDescriptor() >= 0;
}

}  // namespace qor
