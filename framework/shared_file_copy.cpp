#include "framework/shared_file_copy.h"

#include <sys/stat.h>

#include <vector>

#include "framework/retry_file.h"
#include "platform/file_replacement.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;
constexpr unsigned kNewFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr size_t kChunk = 256 * 1024;

// A stored copy must not be runnable whatever its source or the file it replaces was.
bool DropExecuteBits(const SharedFile& file) {
  struct stat st;
  if (fstat(file.Descriptor(), &st) != 0) return false;
  const mode_t mode = st.st_mode & 07777;
  if ((mode & 0111) == 0) return true;
  // The mask also clears setuid, setgid and sticky: 04755 becomes 0644.
  return fchmod(file.Descriptor(), mode & ~static_cast<mode_t>(07111)) == 0;
}

bool CopyBytes(SharedFile& from, SharedFile& to) {
  std::vector<char> buffer(kChunk);
  for (;;) {
    const int64_t n = from.Read(buffer.data(), buffer.size());
    if (n < 0) return false;
    // A read of zero bytes is the end of the file, so an empty source gives an empty copy.
    if (n == 0) return true;
    if (!to.Write(buffer.data(), static_cast<size_t>(n))) return false;
  }
}

}  // namespace

bool CopySharedFile(const std::string& source, const std::string& target, CopyTarget mode) {
  SharedFile from;
  if (!OpenWithRetry(from, source, kReadFlags)) return false;
  if (mode == CopyTarget::kReplace) {
    // Copied beside the target and renamed over it: a copy that fails keeps the old file.
    FileReplacement replacement(target);
    return replacement.Create(MissingFolder::kCreate) && DropExecuteBits(replacement.File()) &&
           CopyBytes(from, replacement.File()) && replacement.Commit();
  }
  SharedFile to;
  if (!OpenWithRetry(to, target, kNewFlags)) return false;
  if (DropExecuteBits(to) && CopyBytes(from, to)) return true;
  to.Close();
  DeleteSharedFile(target);
  return false;
}

}  // namespace qor
