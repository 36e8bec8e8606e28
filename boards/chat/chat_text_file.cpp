#include "boards/chat/chat_text_file.h"

#include <algorithm>

#include "framework/retry_file.h"
#include "framework/shifted_text.h"

namespace qor {

namespace {

// Created when missing, kept as it is when there: of two participants creating it at once,
// the second opens the first one's file.
constexpr unsigned kAppendFlags = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;
constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;

}  // namespace

ChatTextFile::ChatTextFile(std::string path) : path_(std::move(path)) {}

bool ChatTextFile::AppendBytes(const std::string& path, std::string_view bytes) {
  SharedFile file;
  return OpenWithRetryNoFolder(file, path, kAppendFlags) && AppendToHeld(file, bytes);
}

bool ChatTextFile::AppendToHeld(SharedFile& held, std::string_view bytes) {
  const int64_t length = held.LengthAtOpen();
  if (held.WriteAt(bytes.data(), bytes.size(), length)) return true;
  held.SetLength(length);
  return false;
}

bool ChatTextFile::Append(std::string_view line) const {
  return AppendBytes(path_, ShiftedText::Shifted(line.substr(0, kMaxLineBytes)));
}

std::optional<std::string> ChatTextFile::ReadNew(size_t lastLines) {
  SharedFile file;
  if (!OpenWithRetryNoFolder(file, path_, kReadFlags)) return std::nullopt;
  return ReadHeld(file, file.Length(), lastLines, {});
}

std::optional<std::string> ChatTextFile::AppendAndReadNew(std::string_view line, size_t lastLines,
                                                          bool* appended) {
  *appended = false;
  SharedFile file;
  if (!OpenWithRetryNoFolder(file, path_, kAppendReadFlags)) return ReadNew(lastLines);
  const std::string_view cut = line.substr(0, kMaxLineBytes);
  const std::string shifted = ShiftedText::Shifted(cut);
  const int64_t length = file.LengthAtOpen();
  if (!AppendToHeld(file, shifted)) return ReadHeld(file, length, lastLines, {});
  *appended = true;
  // Still held, so the line stands at the end as written: it is not read back.
  return ReadHeld(file, length + static_cast<int64_t>(shifted.size()), lastLines, cut);
}

std::optional<std::string> ChatTextFile::ReadHeld(SharedFile& file, int64_t length,
                                                  size_t lastLines, std::string_view tail) {
  const FileStamp stamp = file.StampAtOpen();
  if (length < 0) return std::nullopt;
  // A room emptied and started again, or a file put in place of the old one: its text
  // from the start, not from where the old one was left.
  if (length < position_ || (lastRead_.exists && !lastRead_.SameFile(stamp))) position_ = 0;
  lastRead_ = stamp;
  if (length == position_) return std::nullopt;
  // Lines are at most kMaxLineBytes long, so the window of the last lines holds them all.
  const auto window = static_cast<int64_t>(lastLines > 0 ? std::min(kReadWindow, lastLines * kMaxLineBytes)
                                                         : kReadWindow);
  // One byte before the window tells whether the window starts a line; when that byte is
  // the first unread one, the window plus it hold all that is new.
  const bool cut = length - position_ > window + 1;
  const int64_t from = cut ? length - window - 1 : position_;
  const int64_t tailFrom = length - static_cast<int64_t>(tail.size());
  std::string bytes;
  int64_t end = from;
  if (from < tailFrom) {
    bytes.resize(static_cast<size_t>(tailFrom - from));
    const int64_t read = file.ReadAt(bytes.data(), bytes.size(), from);
    if (read <= 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(read));
    ShiftedText::Unshift(bytes);
    end = from + read;
  }
  if (end >= tailFrom) {
    bytes.append(tail.substr(static_cast<size_t>(end - tailFrom)));
    end = length;
  }
  position_ = end;
  if (cut) {
    const size_t lineEnd = bytes.find('\n');
    bytes.erase(0, lineEnd == std::string::npos ? bytes.size() : lineEnd + 1);
  }
  if (lastLines > 0) bytes.erase(0, LastLinesStart(bytes, lastLines));
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

size_t ChatTextFile::LastLinesStart(std::string_view text, size_t lines) {
  // The line end that closes the text closes its last line, not a line after it.
  size_t end = text.size();
  if (end > 0 && text[end - 1] == '\n') --end;
  for (size_t counted = 0; end > 0; --end) {
    if (text[end - 1] == '\n' && ++counted == lines) return end;
  }
  return 0;
}

}  // namespace qor
