#pragma once

#include <string>
#include <vector>

#include "framework/attachment_list.h"
#include "framework/attachment_record.h"

// Attachment lists and their stored copies "att%04d" + extension beside the list.
namespace qor {

// "att%04d" + StoredCopyExtension(sourcePath).
std::string StoredCopyName(int number, const std::string& sourcePath);

// What a kept attachment names as its source: its stored copy (a forwarded mail), or the
// source path its entry was written with (an updated post).
enum class KeptSource { kStoredCopy, kEntrySource };

// The attachments of a stored list as pending attachments for sending them again
// (forwarding a mail, updating a post): each is copied from its stored copy beside the list
// (never from a path written in the list), titled with the entry's display name.
std::vector<AttachmentRecord> KeptAttachments(const AttachmentList& list, KeptSource source);

// The file whose bytes an attachment sends: its kept copy, or the source the user chose.
const std::string& AttachmentBytesSource(const AttachmentRecord& attachment);

// Whether the attachment's bytes can be read now.
bool CanReadAttachment(const AttachmentRecord& attachment);

struct AttachmentWriteResult {
  bool listCreated = false;
  int entries = 0;
  // The stored copies the entries name, in array order.
  std::vector<std::string> storedCopies;
  // Source paths of the attachments that have no entry, in array order.
  std::vector<std::string> failedSources;

  bool Complete() const { return listCreated && failedSources.empty(); }
};

// Creates the list at listPath new (an existing file of that name fails it: the caller
// removes an old list first), copies each attachment into the list's folder under a number
// from that folder's filnum.qor, skipping numbers whose copy of that name is still kept,
// and writes one entry per copy that succeeded. A number whose copy failed is not given
// back; a counter that yields 0 fails that attachment. A list path without a folder is not
// created.
AttachmentWriteResult WriteAttachmentList(const std::vector<AttachmentRecord>& attachments,
                                          const std::string& listPath);

}  // namespace qor
