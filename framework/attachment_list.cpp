#include "framework/attachment_list.h"

#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "framework/shared_file_copy.h"
#include "platform/paths.h"

namespace qor {
namespace {

constexpr size_t kMaxExtensionCharacters = 16;

bool IsExtensionCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

std::string StoredCopyExtension(const std::string& sourcePath) {
  const std::string extension = ExtensionOf(sourcePath);
  std::string kept;
  // Starts past the dot. The limit counts kept characters, not those examined: ".t~x t" gives
  // ".txt".
  for (size_t i = 1; i < extension.size() && kept.size() < kMaxExtensionCharacters; ++i) {
    if (IsExtensionCharacter(extension[i])) kept += extension[i];
  }
  return kept.empty() ? std::string() : "." + kept;
}

int AttachmentList::LoadAttachmentList(const std::string& listPath) {
  path = listPath;
  folder = FolderOf(listPath);
  RemoveAll();
  const int read = ReadRecordFile(listPath, AttachmentRecord::kSize, kMostNumberedRecords,
                                  RecordLengthRule::kNone,
                                  [&](std::string_view record, int64_t) {
                                    Add(AttachmentRecord(record));
                                    return true;
                                  });
  return read < 0 ? -1 : GetSize();
}

std::string AttachmentList::StoredCopyPath(int index) const {
  const std::string name = LastPathComponent(GetAt(index).GetStoredPath());
  return name.empty() ? std::string() : JoinPath(folder, name);
}

bool AttachmentList::CopyStoredCopyTo(int index, const std::string& target) const {
  const std::string source = StoredCopyPath(index);
  return !source.empty() && CopySharedFile(source, target);
}

}  // namespace qor
