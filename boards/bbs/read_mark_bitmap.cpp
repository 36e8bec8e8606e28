#include "boards/bbs/read_mark_bitmap.h"

#include <charconv>
#include <cstdio>

#include "boards/bbs/reader_record.h"
#include "framework/retry_file.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;
constexpr unsigned kUpdateFlags = kModeReadWrite | kShareExclusive;
constexpr unsigned kCreateFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr unsigned kAppendFlags = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;
// A creator that loses the race to another creator opens the winner's bitmap; this bounds
// how often that can happen in one marking.
constexpr int kRounds = 4;

enum class ReaderLogRule {
  kRequired,    // the viewer: without a log entry the post stays unmarked
  kBestEffort,  // the post entry: the bit is set all the same
};

bool IsMissing(int error) { return error == kErrorFileNotFound || error == kErrorPathNotFound; }
bool IsExisting(int error) { return error == kErrorFileExists || error == kErrorAlreadyExists; }

// Reads at most the bitmap's size from the current position.
bool ReadBitmap(SharedFile& file, ReadMarkBitmap& bitmap) {
  std::string bytes(ReadMarkBitmap::kSize, '\0');
  const int64_t read = file.Read(bytes.data(), bytes.size());
  if (read < 0) return false;
  bitmap.Assign(std::string_view(bytes).substr(0, static_cast<size_t>(read)));
  return true;
}

// Holds the bitmap exclusively: the existing file, or a new one when it is missing. An
// existing bitmap is never truncated, whatever else failed.
bool HoldBitmap(SharedFile& file, const std::string& path, ReadMarkBitmap& bitmap) {
  for (int round = 0; round < kRounds; ++round) {
    int error = kErrorNone;
    if (OpenWithRetry(file, path, kUpdateFlags, &error)) return ReadBitmap(file, bitmap);
    if (!IsMissing(error)) return false;
    if (OpenWithRetry(file, path, kCreateFlags, &error)) return true;
    if (!IsExisting(error)) return false;
  }
  return false;
}

// Appends one entry to the reader log, creating the log when it is missing.
bool AppendReaderEntry(const std::string& path, const std::string& entry) {
  SharedFile log;
  if (!OpenWithRetry(log, path, kAppendFlags)) return false;
  const int64_t length = log.Length();
  if (length < 0 || !log.SeekTo(length)) return false;
  if (!log.Write(entry)) {
    log.SetLength(length);
    return false;
  }
  return true;
}

int16_t UserNumberOf(const std::string& user) {
  int number = 0;
  std::from_chars(user.data(), user.data() + user.size(), number);
  return static_cast<int16_t>(number);
}

bool Mark(int post, const std::string& folder, const std::string& user, ReaderLogRule rule) {
  // Outside the bitmap a post counts as read: nothing to write.
  if (!ReadMarkBitmap::InRange(post)) return true;
  SharedFile file;
  ReadMarkBitmap bitmap;
  if (!HoldBitmap(file, JoinPath(folder, ReadMarkFileName(user)), bitmap)) return false;
  if (bitmap.IsSet(post)) return true;
  const ReaderRecord entry(UserNumberOf(user), Clock::LocalNow());
  if (!AppendReaderEntry(JoinPath(folder, ReaderLogName(post)), entry.Pack()) &&
      rule == ReaderLogRule::kRequired) {
    return false;
  }
  bitmap.Set(post);
  return file.SeekTo(0) && file.Write(bitmap.Bytes());
}

}  // namespace

bool ReadMarkBitmap::Load(const std::string& path) {
  bytes_.assign(kSize, '\0');
  SharedFile file;
  if (!OpenWithRetry(file, path, kReadFlags)) return false;
  if (ReadBitmap(file, *this)) return true;
  bytes_.assign(kSize, '\0');
  return false;
}

void ReadMarkBitmap::Assign(std::string_view bytes) {
  bytes_.assign(bytes.substr(0, kSize));
  bytes_.resize(kSize, '\0');
}

void ReadMarkBitmap::Set(int post) {
  if (!InRange(post)) return;
  const int index = post - 1;
  bytes_[static_cast<size_t>(index / 5)] |= static_cast<char>(1 << (index % 5));
}

std::string ReadMarkFileName(const std::string& user) { return "chk0" + user + ".chk"; }

std::string ReaderLogName(int post) {
  char name[32];
  std::snprintf(name, sizeof name, "bbs%04d.chk", post);
  return name;
}

bool MarkPostRead(ListRecord& record, uint8_t state, const std::string& folder,
                  const std::string& user) {
  if (!Mark(record.numberB, folder, user, ReaderLogRule::kRequired)) return false;
  record.state = state;
  return true;
}

bool MarkPostRead(const ListRecord& record, const std::string& folder, const std::string& user) {
  return Mark(record.numberB, folder, user, ReaderLogRule::kBestEffort);
}

}  // namespace qor
