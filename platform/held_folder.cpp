#include "platform/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/clock.h"
#include "platform/path_at.h"
#include "platform/paths.h"

namespace qor {

HeldFolder::HeldFolder(std::string folder, Recheck recheck)
    : folder_(std::move(folder)), recheck_(recheck) {}
HeldFolder::~HeldFolder() = default;
HeldFolder::HeldFolder(HeldFolder&&) noexcept = default;
HeldFolder& HeldFolder::operator=(HeldFolder&&) noexcept = default;

bool HeldFolder::Look(const std::string& name, struct stat* st) {
  const std::string path = JoinPath(folder_, name);
  for (bool fresh = !at_;; fresh = true) {
    if (!at_) {
      auto at = std::make_unique<PathAt>();
      if (!at->Resolve(path)) return false;
      at_ = std::move(at);
    }
    // Outside the network folder a path is looked at as written.
    if (at_->Shared() ? fstatat(at_->Folder(), name.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0
                      : lstat(path.c_str(), st) == 0) {
      return true;
    }
    // Only a miss asks whether the held folder is still linked: a removed folder keeps no
    // link, and the name may stand in the one made since.
    struct stat self;
    const int err = errno;
    if (fresh || !at_->Shared() || !MayRecheck() || fstat(at_->Folder(), &self) != 0 ||
        self.st_nlink > 0) {
      errno = err;
      return false;
    }
    at_.reset();
  }
}

bool HeldFolder::MayRecheck() {
  if (recheck_ == Recheck::kOnMiss) return true;
  constexpr std::time_t kRecheckSeconds = 60;
  const std::time_t now = Clock::Now();
  if (lastRecheck_ != 0 && now >= lastRecheck_ && now - lastRecheck_ < kRecheckSeconds) return false;
  lastRecheck_ = now;
  return true;
}

FileStamp HeldFolder::Stamp(const std::string& name) {
  struct stat st;
  if (!Look(name, &st) || !S_ISREG(st.st_mode)) return {};
  return FileStamp::Of(st);
}

bool HeldFolder::HasEntry(const std::string& name) {
  struct stat st;
  return Look(name, &st);
}

}  // namespace qor
