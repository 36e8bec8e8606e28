#include "framework/retry_file.h"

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
  // Whether a missing name's folder is there matters only to a caller that asks for the code
  // and to the folder made here; to the rest that look would be a round trip for nothing.
  const bool makesFolder = createFolder && (flags & kModeCreate);
  const auto missing = error || makesFolder ? SharedFile::MissingName::kTellFolder
                                            : SharedFile::MissingName::kAsFile;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (file.SharedFile::Open(path, flags, &code, missing)) break;
    const bool last = attempt + 1 == kOpenAttempts;
    if (code == kErrorSharingViolation) {
      if (!last) std::this_thread::sleep_for(kSharingPause);
    } else if (code == kErrorPathNotFound && makesFolder) {
      // One level only. A folder that cannot be made (its parent is missing too, or it is
      // not ours to make) ends the open rather than failing the same way a hundred times;
      // one that another program made meanwhile is fine.
      const std::string folder = FolderOf(path);
      int folderError = kErrorNone;
      if (!CreateSharedFolder(folder, &folderError) &&
          (folderError != kErrorAlreadyExists || !IsDirectory(folder))) {
        break;
      }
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
