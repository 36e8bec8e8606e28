#include "framework/listed_numbers.h"

#include <algorithm>
#include <memory>

#include "framework/record_fields.h"
#include "framework/record_file.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr size_t kNarrowWords = 65536 / 64;

size_t BitOf(int32_t number) { return static_cast<uint16_t>(number); }

}  // namespace

void ListedNumbers::Clear() {
  narrow_.clear();
  wide_.clear();
  file_ = FileStamp();
  readTo_ = 0;
}

void ListedNumbers::Add(int32_t number) {
  if (field_.wide) {
    wide_.insert(std::upper_bound(wide_.begin(), wide_.end(), number), number);
    return;
  }
  if (narrow_.empty()) narrow_.assign(kNarrowWords, 0);
  narrow_[BitOf(number) / 64] |= uint64_t{1} << (BitOf(number) % 64);
}

void ListedNumbers::AddRecords(std::string_view all) {
  const size_t before = wide_.size();
  for (size_t at = 0; at + field_.recordSize <= all.size(); at += field_.recordSize) {
    const std::string_view record = all.substr(at, field_.recordSize);
    if (field_.wide) {
      wide_.push_back(fields::ReadInt32(record, field_.offset));
    } else {
      Add(fields::ReadInt16(record, field_.offset));
    }
  }
  if (wide_.size() == before) return;
  std::sort(wide_.begin() + static_cast<std::ptrdiff_t>(before), wide_.end());
  std::inplace_merge(wide_.begin(), wide_.begin() + static_cast<std::ptrdiff_t>(before), wide_.end());
}

void ListedNumbers::Load() {
  loaded_ = true;
  std::string bytes;
  if (ReadRecordBytes(path_, field_.recordSize, field_.maxRecords, RecordLengthRule::kNone,
                      &bytes) > 0) {
    AddRecords(bytes);
  }
}

bool ListedNumbers::TakeIn(SharedFile& held) {
  loaded_ = true;
  const int64_t length = held.Length();
  if (length < 0) return false;
  const auto size = static_cast<int64_t>(field_.recordSize);
  const FileStamp& stamp = held.StampAtOpen();
  if (!stamp.SameFile(file_) || length < readTo_ || length > field_.maxRecords * size) Clear();
  if (length > field_.maxRecords * size) return true;
  const int64_t end = length / size * size;
  if (end > readTo_) {
    // Read straight into a buffer that nothing fills first: a list may be megabytes.
    const auto count = static_cast<size_t>(end - readTo_);
    const std::unique_ptr<char[]> buffer(new char[count]);
    const int64_t got = held.ReadAt(buffer.get(), count, readTo_);
    if (got < 0) return false;
    const std::string_view whole(buffer.get(), static_cast<size_t>(got / size * size));
    AddRecords(whole);
    readTo_ += static_cast<int64_t>(whole.size());
  }
  file_ = stamp;
  return true;
}

void ListedNumbers::Appended(int32_t number, int64_t length) {
  Add(number);
  if (length - static_cast<int64_t>(field_.recordSize) == readTo_) readTo_ = length;
}

bool ListedNumbers::Contains(int32_t number) {
  if (!loaded_) Load();
  if (field_.wide) return std::binary_search(wide_.begin(), wide_.end(), number);
  return !narrow_.empty() && (narrow_[BitOf(number) / 64] >> (BitOf(number) % 64) & 1) != 0;
}

}  // namespace qor
