#pragma once

#include <string>

#include "framework/attachment_record.h"
#include "framework/record_array.h"

namespace qor {

// The extension a stored copy takes from its source name: the dot and then only the
// letters, digits, "_" and "-" of the source's extension, at most 16 of them; "" when the
// source has no extension or none of it remains.
std::string StoredCopyExtension(const std::string& sourcePath);

// The entries of one attachment list file in file order. Opening and saving a copy with the
// user's help are in framework/widgets/attachment_actions.h.
class AttachmentList : public RecordArray<AttachmentRecord> {
 public:
  // Whole 1024-byte records; a trailing partial record is ignored. Returns the number of
  // entries, or -1 when the file cannot be read (silently).
  int LoadAttachmentList(const std::string& path);

  // Where the stored copy of entry index lies: the list's folder and the last component of
  // the stored path, never the stored path as written. "" when that component is refused
  // ("", ".", "..").
  std::string StoredCopyPath(int index) const;

  // Copies the stored copy of entry index to target, replacing an existing file.
  bool CopyStoredCopyTo(int index, const std::string& target) const;

  std::string folder;  // folder of the list file
  std::string path;    // the list file
};

}  // namespace qor
