#include "boards/chat/chat_text_file.h"

#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "platform/win32_error.h"

namespace qor {

namespace {

constexpr unsigned kAppendFlags = kModeWrite | kShareExclusive;
constexpr unsigned kCreateFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;

// The open for an append: the existing file, else a new one. Two participants creating it at
// once: the loser finds it there and opens it.
bool OpenForAppend(SharedFile& file, const std::string& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int error = 0;
    if (OpenWithRetryNoFolder(file, path, kAppendFlags, &error)) return true;
    if (error != kErrorFileNotFound) return false;
    if (OpenWithRetryNoFolder(file, path, kCreateFlags, &error)) return true;
    if (error != kErrorFileExists) return false;
  }
  return false;
}

}  // namespace

ChatTextFile::ChatTextFile(std::string path) : path_(std::move(path)) {}

bool ChatTextFile::AppendBytes(const std::string& path, std::string_view bytes) {
  SharedFile file;
  if (!OpenForAppend(file, path)) return false;
  const int64_t length = file.LengthAtOpen();
  if (!file.WriteAt(bytes.data(), bytes.size(), length)) {
    file.SetLength(length);
    return false;
  }
  return true;
}

bool ChatTextFile::Append(std::string_view line) const {
  return AppendBytes(path_, ShiftedText::Shifted(line.substr(0, kMaxLineBytes)));
}

std::optional<std::string> ChatTextFile::ReadNew() {
  SharedFile file;
  if (!OpenWithRetryNoFolder(file, path_, kReadFlags)) return std::nullopt;
  const FileStamp stamp = FileStamp::OfDescriptor(file.Descriptor());
  const int64_t length = file.Length();
  if (length < 0) return std::nullopt;
  // A room emptied and started again, or a file put in place of the old one: its text
  // from the start, not from where the old one was left.
  if (length < position_ || (lastRead_.exists && !lastRead_.SameFile(stamp))) position_ = 0;
  lastRead_ = stamp;
  if (length == position_) return std::nullopt;
  std::string bytes(static_cast<size_t>(length - position_), '\0');
  const int64_t read = file.ReadAt(bytes.data(), bytes.size(), position_);
  if (read <= 0) return std::nullopt;
  bytes.resize(static_cast<size_t>(read));
  position_ += read;
  ShiftedText::Unshift(bytes);
  return bytes;
}

}  // namespace qor
