/*
 * Turns what stat reports about a chat file into a stamp that can be compared, by path or by open
 * descriptor; a failed query gives the default stamp.
 */
#include "boards/chat/chat_file_stamp.h"

#include <sys/stat.h>

#include "platform/shared_file.h"

namespace qor {

namespace {

ChatFileStamp FromStat(const struct stat& st) {
  ChatFileStamp stamp;
  stamp.exists = true;
  stamp.seconds = st.st_mtim.tv_sec;
  stamp.nanoseconds = st.st_mtim.tv_nsec;
  stamp.size = st.st_size;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  return stamp;
}

}  // namespace

ChatFileStamp ChatFileStamp::Of(const std::string& path) {
  struct stat st;
  // A folder or another non-regular file at path counts as missing too.
  if (!StatPath(path, &st) || !S_ISREG(st.st_mode)) return {};
  return FromStat(st);
}

ChatFileStamp ChatFileStamp::OfDescriptor(int fd) {
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return {};
  return FromStat(st);
}

}  // namespace qor
