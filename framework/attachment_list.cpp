#include "framework/attachment_list.h"

#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "framework/shared_file_copy.h"
#include "platform/paths.h"

namespace qor {

int AttachmentList::LoadAttachmentList(const std::string& listPath) {
  path = listPath;
  folder = FolderOf(listPath);
  RemoveAll();
  const int read = ReadRecordFile(listPath, AttachmentRecord::kSize, RecordLengthRule::kNone,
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
