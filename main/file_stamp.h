#pragma once

#include <sys/stat.h>

#include <cstdint>

// What tells one form of a file from the next: its modification time to the nanosecond,
// size and file (device and inode). A file written anew within the same second differs.
namespace qor {

struct FileStamp {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::int64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  static FileStamp Of(const struct stat& st) {
    return {st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size, static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino)};
  }
  bool operator==(const FileStamp&) const = default;
};

}  // namespace qor
