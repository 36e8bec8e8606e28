#pragma once

#include <string>

// One instance per PC: a lock file "<name>.lock" in the runtime folder. Each instance holds
// a shared lock on it for its life; another instance exists when an exclusive try fails.
namespace qor {

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();  // releases the hold
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when some instance holds name. Ask before Hold: this process's own hold counts too.
  // A name with "/", ".", ".." or "" is never held.
  static bool AnotherExists(const std::string& name);

  // Takes the shared lock for this object's life; false when the lock file cannot be
  // opened or locked.
  bool Hold(const std::string& name);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qor
