#include "messaging/common/serial_number_file.h"

#include "framework/retry_file.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kUpdateFlags = kModeReadWrite | kShareExclusive;
// Never truncating: a file just created may already hold what another program counted.
constexpr unsigned kCreateFlags =
    kModeCreate | kModeCreateNew | kModeNoTruncate | kModeWrite | kShareExclusive;

// A creator that loses the race to another creator opens the winner's file; this bounds
// how often that can happen in one call.
constexpr int kRounds = 4;

int16_t StoredValue(SharedFile& file) {
  unsigned char bytes[2] = {0, 0};
  // A file shorter than two bytes or a negative value counts as nothing handed out yet.
  if (file.ReadAt(bytes, 2, 0) != 2) return 0;
  const int16_t stored = static_cast<int16_t>(bytes[0] | bytes[1] << 8);
  return stored < 0 ? 0 : stored;
}

int16_t Following(int16_t number) {
  return number >= SerialNumberFile::kLimit ? 1 : static_cast<int16_t>(number + 1);
}

}  // namespace

int16_t SerialNumberFile::NextCounterValue(const std::string& path) {
  return NextFreeCounterValue(path, nullptr);
}

int16_t SerialNumberFile::NextFreeCounterValue(const std::string& path,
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
    const int16_t stored = StoredValue(file);
    // Read, skip and write back while the file is held exclusively.
    int16_t next = Following(stored);
    for (int tried = 1; inUse && inUse(next); ++tried) {
      if (tried == kLimit) {
        usedUp_ = true;
        return 0;
      }
      next = Following(next);
    }
    const unsigned char bytes[2] = {static_cast<unsigned char>(next & 0xFF),
                                    static_cast<unsigned char>((next >> 8) & 0xFF)};
    if (!file.WriteAt(bytes, 2, 0)) return 0;
    number_ = next;
    return number_;
  }
  return 0;
}

}  // namespace qor
