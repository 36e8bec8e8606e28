#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

// What tells one form of a file from the next: its modification time to the nanosecond, its
// size and the file itself (device and inode). A file written anew within the same second,
// or another file put in its place, differs.
namespace qor {

struct FileStamp {
  bool exists = false;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::int64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool operator==(const FileStamp&) const = default;

  static FileStamp Of(const struct stat& st);
  // The stamp of the regular file at path (exists false when it is missing, cannot be looked
  // at or is no regular file); never follows a link (StatPath).
  static FileStamp OfPath(const std::string& path);

  bool SameFile(const FileStamp& other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
  }
  // False while the file's time is so recent (or ahead of this PC's clock) that a write of
  // the same size may still follow within the file system's time step and leave the stamp
  // as it is: what was read then is not taken as the file's settled content.
  bool Settled() const;
};

}  // namespace qor
