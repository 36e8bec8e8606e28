#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <tuple>

#include "platform/shared_file.h"

// The main program's message check, standing in until its heartbeat is built: a message
// file that exists and that no program holds open is new when its modification time (full
// resolution), size or inode differs from those of the last one announced.
namespace qor::test {

class NewMessageCheck {
 public:
  explicit NewMessageCheck(std::string path) : path_(std::move(path)) {}

  bool CheckNewMessage() {
    SharedFile file;
    // The existence test that asks for exclusive sharing: a file being written is held.
    if (!file.Open(path_, kModeRead | kShareExclusive)) return false;
    struct stat st;
    if (fstat(file.Descriptor(), &st) != 0) return false;
    const Stamp stamp{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size, st.st_ino};
    if (last_ == stamp) return false;
    last_ = stamp;
    return true;
  }

 private:
  using Stamp = std::tuple<long, long, long, unsigned long>;
  std::string path_;
  std::optional<Stamp> last_;
};

}  // namespace qor::test
