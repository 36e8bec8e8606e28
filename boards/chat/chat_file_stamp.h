#pragma once

#include <cstdint>
#include <string>

namespace qor {

// What tells a chat file changed: its modification time to the nanosecond, its size and the
// file itself (a file put in its place). Two writes within one second still differ.
struct ChatFileStamp {
  bool exists = false;
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
  int64_t size = 0;
  uint64_t device = 0;
  uint64_t inode = 0;

  bool operator==(const ChatFileStamp&) const = default;

  // The stamp of path (exists false when it cannot be read); never follows a link.
  static ChatFileStamp Of(const std::string& path);
  // The stamp of an open descriptor.
  static ChatFileStamp OfDescriptor(int fd);
  bool SameFile(const ChatFileStamp& other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
  }
};

}  // namespace qor
