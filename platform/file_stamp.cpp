#include "platform/file_stamp.h"

#include <time.h>

#include "platform/shared_file.h"

namespace qor {

namespace {

// Coarser than the time step of every file system a share may stand on (two seconds on FAT).
constexpr std::int64_t kSettleSeconds = 2;

}  // namespace

FileStamp FileStamp::Of(const struct stat& st) {
  return {true,
          st.st_mtim.tv_sec,
          st.st_mtim.tv_nsec,
          st.st_size,
          static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino)};
}

FileStamp FileStamp::OfPath(const std::string& path) {
  struct stat st;
  if (path.empty() || !StatPath(path, &st) || !S_ISREG(st.st_mode)) return {};
  return Of(st);
}

bool FileStamp::Settled() const {
  // The file system's clock, not the suite's clock seam: a fixed QOR_NOW says nothing of it.
  timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  return seconds + kSettleSeconds < now.tv_sec;
}

}  // namespace qor
