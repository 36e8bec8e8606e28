#pragma once

#include <string>

#include "platform/shared_file.h"

namespace qor {

// The open of every shared data file: up to 100 attempts, 10 ms apart after a sharing
// violation (32). While creating, a missing folder (3) is created one level deep and the
// open tried again; a folder that cannot be created ends it with 3. Any other error ends
// at once. *error holds the last attempt's code.
bool OpenWithRetry(SharedFile& file, const std::string& path, unsigned flags,
                   int* error = nullptr);

// The same without creating folders: every error but 32 ends at once.
bool OpenWithRetryNoFolder(SharedFile& file, const std::string& path, unsigned flags,
                           int* error = nullptr);

// A shared file whose Open retries (OpenWithRetry).
class CRetryFile : public SharedFile {
 public:
  bool Open(const std::string& path, unsigned flags, int* error = nullptr) {
    return OpenWithRetry(*this, path, flags, error);
  }
};

}  // namespace qor
