#pragma once

#include <string>
#include <vector>

#include "framework/attachment_list.h"
#include "framework/attachment_record.h"

// Attachment lists and their stored copies "att%04d" + extension beside the list.
namespace qor {

// The extension a stored copy takes from its source name: the dot and then only the
// letters, digits, "_" and "-" of the source's extension, at most 16 of them; "" when the
// source has no extension or none of it remains.
std::string StoredCopyExtension(const std::string& sourcePath);

// "att%04d" + StoredCopyExtension(sourcePath).
std::string StoredCopyName(int number, const std::string& sourcePath);

// The attachments of a stored list as pending attachments for sending them again
// (forwarding a mail, updating a post): each is copied from its stored copy beside the list
// (never from a path written in the list), titled with the entry's display name.
std::vector<AttachmentRecord> KeptAttachments(const AttachmentList& list);

struct AttachmentWriteResult {
  bool listCreated = false;
  int entries = 0;
  // Source paths of the attachments that have no entry, in array order.
  std::vector<std::string> failedSources;

  bool Complete() const { return listCreated && failedSources.empty(); }
};

// Creates the list at listPath (replacing one of that name), copies each attachment into
// the list's folder under a number from that folder's filnum.qor and writes one entry per
// copy that succeeded. A number whose copy failed is not given back; a counter that
// yields 0 fails that attachment. A list path without a folder is not created.
AttachmentWriteResult WriteAttachmentList(const std::vector<AttachmentRecord>& attachments,
                                          const std::string& listPath);

}  // namespace qor
