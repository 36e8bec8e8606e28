#pragma once

#include <string>

// Paths made ready for the *at system calls. Below the network folder every component is
// reached from the folder's descriptor with no link and never above it: openat2 with
// RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS, or, where the kernel refuses openat2, a walk of
// one component at a time with O_NOFOLLOW | O_DIRECTORY. A link met on the way fails with
// ELOOP, a way above the folder with EXDEV (both read as access denied, 5). Elsewhere a
// path is used as written, as the user's own files always were.
namespace qor {

class PathAt {
 public:
  PathAt() = default;
  ~PathAt();
  PathAt(const PathAt&) = delete;
  PathAt& operator=(const PathAt&) = delete;

  // Opens the folder that holds the path's last component. False with errno set; a last
  // component of "" or ".." below the network folder is refused (EINVAL), and so is "."
  // anywhere but as the network folder itself.
  bool Resolve(const std::string& path);

  // The folder descriptor for the *at calls (AT_FDCWD outside the network folder).
  int Folder() const { return folder_; }
  // The last component (the whole path outside the network folder).
  const char* Name() const { return name_.c_str(); }
  bool Shared() const { return shared_; }

 private:
  int folder_ = -100;  // AT_FDCWD
  bool owned_ = false;
  bool shared_ = false;
  std::string name_;
};

// open(2) of a path with the rules above; -1 with errno set.
int OpenPath(const std::string& path, int oflags, unsigned mode = 0);
// The same for a path below the network folder given as its part below it
// (PathBelowNetworkFolder).
int OpenBelowNetworkFolder(const std::string& below, int oflags, unsigned mode = 0);

// unlink(2) of a path with the rules above (no lock, no holder check: for the suite's own
// temporary files); false with errno set.
bool UnlinkPath(const std::string& path);

// Tests only: true makes every resolution walk component by component, as on a kernel
// without openat2.
void UseComponentWalkForTesting(bool walk);

}  // namespace qor
