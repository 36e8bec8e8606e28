#include "framework/retry_file.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/paths.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr int kOpenAttempts = 100;
// The holder needs time to finish; a tight loop turns contention into lost writes.
constexpr auto kSharingPause = std::chrono::milliseconds(10);

bool OpenRetrying(SharedFile& file, const std::string& path, unsigned flags, int* error,
                  bool createFolder) {
  int code = kErrorNone;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (file.SharedFile::Open(path, flags, &code)) break;
    const bool last = attempt + 1 == kOpenAttempts;
    if (code == kErrorSharingViolation) {
      if (!last) std::this_thread::sleep_for(kSharingPause);
    } else if (code == kErrorPathNotFound && createFolder && (flags & kModeCreate)) {
      // One level only; when the parent is missing too, the next attempt fails the same way.
      ::mkdir(FolderOf(path).c_str(), 0777);
    } else {
      break;
    }
  }
  if (error) *error = code;
  return file.IsOpen();
}

}  // namespace

bool OpenWithRetry(SharedFile& file, const std::string& path, unsigned flags, int* error) {
  return OpenRetrying(file, path, flags, error, true);
}

bool OpenWithRetryNoFolder(SharedFile& file, const std::string& path, unsigned flags,
                           int* error) {
  return OpenRetrying(file, path, flags, error, false);
}

}  // namespace qor
