#include "messaging/common/attachment_store.h"

#include <cstdio>
#include <optional>

#include "framework/retry_file.h"
#include "messaging/common/item_store.h"
#include "messaging/common/serial_number_file.h"
#include "framework/shared_file_copy.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr unsigned kCreateFlags = kModeCreate | kModeWrite | kShareExclusive;
constexpr size_t kMaxExtensionCharacters = 16;

bool IsExtensionCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

std::string StoredCopyExtension(const std::string& sourcePath) {
  const std::string extension = ExtensionOf(sourcePath);
  std::string kept;
  for (size_t i = 1; i < extension.size() && kept.size() < kMaxExtensionCharacters; ++i) {
    if (IsExtensionCharacter(extension[i])) kept += extension[i];
  }
  return kept.empty() ? std::string() : "." + kept;
}

std::string StoredCopyName(int number, const std::string& sourcePath) {
  char name[16];
  std::snprintf(name, sizeof name, "att%04d", number);
  return name + StoredCopyExtension(sourcePath);
}

std::vector<AttachmentRecord> KeptAttachments(const AttachmentList& list) {
  std::vector<AttachmentRecord> kept;
  for (int i = 0; i < list.GetSize(); ++i) {
    AttachmentRecord attachment;
    attachment.sourcePath = list.StoredCopyPath(i);
    attachment.title = list.GetAt(i).GetDisplayName();
    kept.push_back(attachment);
  }
  return kept;
}

AttachmentWriteResult WriteAttachmentList(const std::vector<AttachmentRecord>& attachments,
                                          const std::string& listPath) {
  AttachmentWriteResult result;
  // Without a folder the list, its counter and the copies would land in the current folder.
  const std::string folder = FolderOf(listPath);
  SharedFile list;
  if (folder.empty() || !OpenWithRetry(list, listPath, kCreateFlags)) {
    for (const AttachmentRecord& attachment : attachments) {
      result.failedSources.push_back(attachment.sourcePath);
    }
    return result;
  }
  result.listCreated = true;
  const std::string counterPath = ItemFilePath(folder, ItemFile::kAttachmentCounter);
  SerialNumberFile counter;
  for (const AttachmentRecord& attachment : attachments) {
    const int16_t number = counter.NextCounterValue(counterPath);
    AttachmentRecord entry;
    entry.flag = 0;
    entry.sourcePath = attachment.sourcePath;
    entry.title = attachment.title;
    entry.storedPath = JoinPath(folder, StoredCopyName(number, attachment.sourcePath));
    bool written = number != 0 && CopySharedFile(attachment.sourcePath, entry.storedPath);
    if (written) {
      const int64_t length = list.Position();
      const std::optional<std::string> bytes = entry.Pack();
      written = bytes && list.Write(*bytes);
      if (!written) {
        // Neither a partial entry nor a copy that no entry names stays behind.
        list.SetLength(length);
        list.SeekTo(length);
        DeleteSharedFile(entry.storedPath);
      }
    }
    if (written) {
      ++result.entries;
    } else {
      result.failedSources.push_back(attachment.sourcePath);
    }
  }
  return result;
}

}  // namespace qor
