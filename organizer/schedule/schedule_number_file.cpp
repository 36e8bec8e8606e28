#include "organizer/schedule/schedule_number_file.h"

#include <string>

#include "framework/record_fields.h"
#include "framework/retry_file.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kUpdateFlags = kModeReadWrite | kShareExclusive;
// Never truncating: a file just created may already hold what another program counted.
constexpr unsigned kCreateFlags =
    kModeCreate | kModeCreateNew | kModeNoTruncate | kModeWrite | kShareExclusive;
constexpr size_t kValueBytes = 4;
// A creator that loses the race to another creator counts on in the winner's file; this
// bounds how often that can happen in one call.
constexpr int kRounds = 4;

bool WriteValue(SharedFile& file, int32_t value) {
  std::string bytes(kValueBytes, '\0');
  fields::WriteInt32(bytes, 0, value);
  return file.SeekTo(0) && file.Write(bytes);
}

int32_t Following(int32_t number) {
  return number < 0 || number >= ScheduleNumberFile::kLimit ? 1 : number + 1;
}

// Read, skip and write back while the file is held exclusively.
int32_t Advance(SharedFile& file, const ScheduleNumberFile::NumberInUse& inUse) {
  std::string bytes(kValueBytes, '\0');
  int32_t stored = 0;
  // A short file or a negative value counts as nothing handed out yet.
  if (file.Read(bytes.data(), kValueBytes) == static_cast<int64_t>(kValueBytes)) {
    stored = fields::ReadInt32(bytes, 0);
  }
  int32_t next = Following(stored);
  for (int32_t tried = 1; inUse && inUse(next); ++tried) {
    if (tried == ScheduleNumberFile::kLimit) return 0;
    next = Following(next);
  }
  return WriteValue(file, next) ? next : 0;
}

}  // namespace

int32_t ScheduleNumberFile::Next(const std::string& path, const NumberInUse& inUse) {
  path_ = path;
  number_ = 0;
  for (int round = 0; round < kRounds; ++round) {
    SharedFile file;
    int error = kErrorNone;
    if (OpenWithRetryNoFolder(file, path, kUpdateFlags, &error)) {
      number_ = Advance(file, inUse);
      return number_;
    }
    if (error != kErrorFileNotFound && error != kErrorPathNotFound) return 0;
    // Missing: the creating open makes a missing folder, but never replaces a counter
    // that another program created meanwhile.
    if (OpenWithRetry(file, path, kCreateFlags, &error)) {
      // Counted on from what it holds: another program may have opened the new file and
      // counted in it between its creation and our lock.
      number_ = Advance(file, inUse);
      return number_;
    }
    if (error != kErrorFileExists && error != kErrorAlreadyExists) return 0;
  }
  return 0;
}

}  // namespace qor
