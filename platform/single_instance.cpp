#include "platform/single_instance.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/folders.h"

namespace qor {
namespace {

int OpenLockFile(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return -1;
  }
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return -1;
  const std::string path = folder + "/" + name + ".lock";
  return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Whole-file OFD lock: it belongs to the open file, so a second open in the same process
// conflicts like another process would, and a started program does not inherit it.
bool TryLock(int fd, short type, bool wait) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

SingleInstance::~SingleInstance() { Release(); }

bool SingleInstance::AnotherExists(const std::string& name) {
  int fd = OpenLockFile(name);
  if (fd < 0) return false;
  const bool exists = !TryLock(fd, F_WRLCK, false);
  close(fd);  // drops the probe's lock
  return exists;
}

bool SingleInstance::Hold(const std::string& name) {
  Release();
  int fd = OpenLockFile(name);
  if (fd < 0) return false;
  // Waits only while another start holds its brief exclusive probe.
  if (!TryLock(fd, F_RDLCK, true)) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void SingleInstance::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace qor
