#include "framework/serial_number_file.h"

#include <string>

#include "framework/retry_file.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

// No program replaces or removes a counter, and it is read and written at offset 0 only.
constexpr unsigned kUpdateFlags = kModeReadWrite | kShareExclusive | kModeNeverReplaced;
// Never truncating: a file just created may already hold what another program counted.
constexpr unsigned kCreateFlags =
    kModeCreate | kModeCreateNew | kModeNoTruncate | kModeWrite | kShareExclusive;

// A creator that loses the race to another creator opens the winner's file; this bounds
// how often that can happen in one call.
constexpr int kRounds = 4;

int32_t StoredValue(SharedFile& file, size_t width) {
  unsigned char bytes[4] = {0, 0, 0, 0};
  // A file shorter than the counter or a negative value counts as nothing handed out yet.
  if (file.ReadAt(bytes, width, 0) != static_cast<int64_t>(width)) return 0;
  uint32_t value = 0;
  for (size_t i = width; i-- > 0;) value = value << 8 | bytes[i];
  const int32_t stored = width == 2 ? static_cast<int16_t>(value) : static_cast<int32_t>(value);
  return stored < 0 ? 0 : stored;
}

bool WriteValue(SharedFile& file, size_t width, int32_t value) {
  unsigned char bytes[4];
  for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  return file.WriteAt(bytes, width, 0);
}

}  // namespace

int32_t SerialNumberFile::Following(int32_t number) const {
  return number >= form_.limit ? 1 : number + 1;
}

int32_t SerialNumberFile::NextCounterValue(const std::string& path) {
  return NextFreeCounterValue(path, nullptr);
}

int32_t SerialNumberFile::NextFreeCounterValue(const std::string& path,
                                               const NumberInUse& inUse) {
  path_ = path;
  number_ = 0;
  usedUp_ = false;
  for (int round = 0; round < kRounds; ++round) {
    SharedFile file;
    int error = kErrorNone;
    if (!OpenWithRetry(file, path, kUpdateFlags, &error)) {
      if (error != kErrorFileNotFound && error != kErrorPathNotFound) return 0;
      // Missing: created, but never over a file another creator made meanwhile.
      if (!OpenWithRetry(file, path, kCreateFlags, &error)) {
        if (error != kErrorFileExists && error != kErrorAlreadyExists) return 0;
        continue;
      }
    }
    // Also a file just created is read: another program may have opened it and counted
    // in it between its creation and our lock.
    const int32_t stored = StoredValue(file, form_.width);
    // Read, skip and write back while the file is held exclusively.
    int32_t next = Following(stored);
    for (int32_t tried = 1; inUse && inUse(next); ++tried) {
      if (tried == form_.limit) {
        usedUp_ = true;
        return 0;
      }
      next = Following(next);
    }
    if (!WriteValue(file, form_.width, next)) return 0;
    number_ = next;
    return number_;
  }
  return 0;
}

}  // namespace qor
