#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

// One 1024-byte entry of an attachment list (fil%04d.lst, sfl%04d.lst).
class AttachmentRecord {
 public:
  static constexpr size_t kSize = 1024;
  // Text field widths on disk, the terminating zero included.
  static constexpr size_t kSourcePathWidth = 260;
  static constexpr size_t kTitleWidth = 51;
  static constexpr size_t kStoredPathWidth = 712;

  AttachmentRecord() = default;
  // record holds kSize bytes.
  explicit AttachmentRecord(std::string_view record);

  const std::string& GetSourcePath() const { return sourcePath; }
  const std::string& GetStoredPath() const { return storedPath; }
  // The title, or the source path when the title is empty.
  const std::string& GetDisplayName() const { return title.empty() ? sourcePath : title; }

  // The 1024 bytes on disk; nullopt when a text has no CP932 form.
  std::optional<std::string> Pack() const;

  int16_t flag = 0;         // from the signed byte, always 0 as written
  std::string sourcePath;   // the sender's file, as written by the sender
  std::string title;
  std::string storedPath;   // as written; readers use only its last component
  // Not stored: for a pending attachment carried over from a stored list, the copy beside
  // that list whose bytes it sends ("" when the entry names none); its source path is then
  // only written, never read.
  std::optional<std::string> keptCopy;
};

}  // namespace qor
