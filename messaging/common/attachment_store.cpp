/*
 * Turns attachments into numbered copies beside an attachment list, with one entry per copy, and
 * turns a stored list back into attachments that can be sent again. KeptAttachments fills
 * keptCopy, which AttachmentBytesSource prefers to sourcePath, so sending again reads the stored
 * bytes whatever source is named. WriteAttachmentList treats each attachment on its own, so one
 * failure does not stop the rest.
 */
#include "messaging/common/attachment_store.h"

#include <cstdio>
#include <optional>

#include "framework/retry_file.h"
#include "messaging/common/item_store.h"
#include "framework/serial_number_file.h"
#include "framework/shared_file_copy.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr unsigned kCreateFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;

}  // namespace

// Number 12 gives att0012 plus the extension, so copies with different extensions can share a
// number.
std::string StoredCopyName(int number, const std::string& sourcePath) {
  char name[16];
  std::snprintf(name, sizeof name, "att%04d", number);
  return name + StoredCopyExtension(sourcePath);
}

std::vector<AttachmentRecord> KeptAttachments(const AttachmentList& list, KeptSource source) {
  std::vector<AttachmentRecord> kept;
  for (int i = 0; i < list.GetSize(); ++i) {
    AttachmentRecord attachment;
    attachment.keptCopy = list.StoredCopyPath(i);
    // An entry written without a source path falls back to its stored copy, even under
    // kEntrySource.
    const std::string& written = list.GetAt(i).GetSourcePath();
    attachment.sourcePath =
        source == KeptSource::kEntrySource && !written.empty() ? written : *attachment.keptCopy;
    attachment.title = list.GetAt(i).GetDisplayName();
    kept.push_back(attachment);
  }
  return kept;
}

// The result refers into attachment and must not outlive it.
const std::string& AttachmentBytesSource(const AttachmentRecord& attachment) {
  return attachment.keptCopy ? *attachment.keptCopy : attachment.sourcePath;
}

// Tries the same file that WriteAttachmentList copies from. The answer holds for this moment only,
// and the copy can still fail later.
bool CanReadAttachment(const AttachmentRecord& attachment) {
  SharedFile file;
  return OpenWithRetry(file, AttachmentBytesSource(attachment), kModeRead | kShareDenyWrite);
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
    // A number whose copy of this name is still kept names that older copy.
    const int16_t number = counter.NextFreeCounterValue(counterPath, [&](int16_t n) {
      return EntryExists(JoinPath(folder, StoredCopyName(n, attachment.sourcePath)));
    });
    AttachmentRecord entry;
    entry.flag = 0;
    entry.sourcePath = attachment.sourcePath;
    entry.title = attachment.title;
    entry.storedPath = JoinPath(folder, StoredCopyName(number, attachment.sourcePath));
    // With number 0 no copy is tried, and the attachment goes straight to failedSources.
    bool written = number != 0 && CopySharedFile(AttachmentBytesSource(attachment), entry.storedPath,
                                                 CopyTarget::kNew);
    if (written) {
      // The end of the last complete entry, to which a failed write is cut back.
      const int64_t length = list.Position();
      const std::optional<std::string> bytes = entry.Pack();
      written = bytes && list.Write(*bytes);
      if (!written) {
        // Neither a partial entry nor a copy that no entry names stays behind.
        list.SetLength(length);
        // The next entry must start right behind the last complete one.
        list.SeekTo(length);
        DeleteSharedFile(entry.storedPath);
      }
    }
    if (written) {
      ++result.entries;
      result.storedCopies.push_back(entry.storedPath);
    } else {
      result.failedSources.push_back(attachment.sourcePath);
    }
  }
  return result;
}

}  // namespace qor
