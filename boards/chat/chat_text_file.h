#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_stamp.h"
#include "platform/shared_file.h"

namespace qor {

// The conversation CHAT.QOR: CP932 lines ending CR LF in the storage form, appended only.
// Each participant reads from its own position what others appended since its last read.
class ChatTextFile {
 public:
  static constexpr size_t kMaxLineBytes = 1023;

  // The hold of an append that reads the file too: created when missing, kept as it is when
  // there, no other holder meanwhile.
  static constexpr unsigned kAppendReadFlags =
      kModeCreate | kModeNoTruncate | kModeReadWrite | kShareExclusive;

  explicit ChatTextFile(std::string path);

  // AppendChatText: the line (CP932, CR LF included, cut to kMaxLineBytes) shifted and
  // written in one write at the end, the file held exclusively. False when it was lost.
  bool Append(std::string_view line) const;

  // Never more than this is read at once: a conversation grown huge, or a poll long after
  // the last, reads its tail from the first line start in it.
  static constexpr size_t kReadWindow = 1 << 20;

  // ReadNewChatText: the bytes appended since the last read, unshifted (CP932); nullopt when
  // there are none or the file cannot be read. A file now shorter than the position, or
  // another file in its place, is read from its start. With lastLines, only the last
  // lastLines lines of them are read (the room's tail at entry).
  std::optional<std::string> ReadNew(size_t lastLines = 0);

  // Append, then ReadNew, in one exclusive hold (the entry: the own line and the room's tail
  // in one open). *appended tells whether the line was written; when the file cannot be held,
  // the text is read as ReadNew reads it.
  std::optional<std::string> AppendAndReadNew(std::string_view line, size_t lastLines,
                                              bool* appended);

  int64_t Position() const { return position_; }
  const std::string& Path() const { return path_; }

  // Writes bytes at the end of path under an exclusive hold; the file is created only when it
  // is missing, so an open that failed for another reason loses nothing that is there.
  static bool AppendBytes(const std::string& path, std::string_view bytes);
  // Writes bytes at the end the open of held found; a write that fails is cut off again.
  static bool AppendToHeld(SharedFile& held, std::string_view bytes);

 private:
  // ReadNew on the held file of length bytes, whose last bytes are tail (unshifted, not read
  // again).
  std::optional<std::string> ReadHeld(SharedFile& file, int64_t length, size_t lastLines,
                                      std::string_view tail);
  // Where the last lines lines of text begin (0 when it has no more).
  static size_t LastLinesStart(std::string_view text, size_t lines);

  std::string path_;
  int64_t position_ = 0;
  FileStamp lastRead_;
};

}  // namespace qor
