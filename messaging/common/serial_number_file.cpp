#include "messaging/common/serial_number_file.h"

#include "framework/retry_file.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kUpdateFlags = kModeReadWrite | kShareExclusive;
constexpr unsigned kCreateFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;

// A creator that loses the race to another creator opens the winner's file; this bounds
// how often that can happen in one call.
constexpr int kRounds = 4;

void PutValue(char bytes[2], int16_t value) {
  bytes[0] = static_cast<char>(value & 0xFF);
  bytes[1] = static_cast<char>((value >> 8) & 0xFF);
}

// Read, increment and write back while the file is held exclusively.
int16_t Advance(SharedFile& file) {
  char bytes[2] = {0, 0};
  int16_t stored = 0;
  // A file shorter than two bytes or a negative value counts as nothing handed out yet.
  if (file.Read(bytes, 2) == 2) {
    stored = static_cast<int16_t>(static_cast<unsigned char>(bytes[0]) |
                                  static_cast<unsigned char>(bytes[1]) << 8);
    if (stored < 0) stored = 0;
  }
  const int16_t next = stored >= SerialNumberFile::kLimit ? 1 : static_cast<int16_t>(stored + 1);
  PutValue(bytes, next);
  if (!file.SeekTo(0) || !file.Write(bytes, 2)) return 0;
  return next;
}

}  // namespace

int16_t SerialNumberFile::NextCounterValue(const std::string& path) {
  path_ = path;
  number_ = 0;
  for (int round = 0; round < kRounds; ++round) {
    SharedFile file;
    int error = kErrorNone;
    if (OpenWithRetry(file, path, kUpdateFlags, &error)) {
      number_ = Advance(file);
      return number_;
    }
    if (error != kErrorFileNotFound && error != kErrorPathNotFound) return 0;
    // Missing: create it, but never over a file another creator made meanwhile.
    if (OpenWithRetry(file, path, kCreateFlags, &error)) {
      char bytes[2];
      PutValue(bytes, 1);
      if (!file.Write(bytes, 2)) return 0;
      number_ = 1;
      return number_;
    }
    if (error != kErrorFileExists && error != kErrorAlreadyExists) return 0;
  }
  return 0;
}

}  // namespace qor
