#include "platform/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/path_at.h"
#include "platform/paths.h"

namespace qor {

HeldFolder::HeldFolder(std::string folder) : folder_(std::move(folder)) {}
HeldFolder::~HeldFolder() = default;
HeldFolder::HeldFolder(HeldFolder&&) noexcept = default;
HeldFolder& HeldFolder::operator=(HeldFolder&&) noexcept = default;

FileStamp HeldFolder::Stamp(const std::string& name) {
  const std::string path = JoinPath(folder_, name);
  if (!at_) {
    auto at = std::make_unique<PathAt>();
    if (!at->Resolve(path)) return {};
    at_ = std::move(at);
  }
  struct stat st;
  // Outside the network folder a path is looked at as written.
  const bool found = at_->Shared() ? fstatat(at_->Folder(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
                                   : lstat(path.c_str(), &st) == 0;
  if (!found || !S_ISREG(st.st_mode)) return {};
  return FileStamp::Of(st);
}

}  // namespace qor
