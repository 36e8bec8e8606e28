#include "framework/attachment_list.h"

#include <vector>

#include "framework/record_file.h"
#include "framework/retry_file.h"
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
  if (source.empty()) return false;
  CRetryFile in;
  CRetryFile out;
  if (!in.Open(source, kModeRead | kShareDenyWrite) ||
      !out.Open(target, kModeCreate | kModeWrite | kShareExclusive)) {
    return false;
  }
  std::vector<char> chunk(1 << 16);
  for (;;) {
    const int64_t n = in.Read(chunk.data(), chunk.size());
    if (n < 0) return false;
    if (n == 0) return true;
    if (!out.Write(chunk.data(), static_cast<size_t>(n))) return false;
  }
}

}  // namespace qor
