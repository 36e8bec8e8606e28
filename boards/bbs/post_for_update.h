#pragma once

#include <string>
#include <vector>

#include "framework/attachment_list.h"
#include "framework/attachment_record.h"
#include "framework/list_record.h"
#include "framework/record_file.h"

namespace qor {

// What the post entry's form shows of a post it updates.
struct PostForUpdate {
  ListRecord record;  // the stored record with its expiry; empty when the post is gone
  // "%d" of the expiry's year, month (1-12) and day; empty without an expiry.
  std::string year, month, day;
  bool important = false;
  std::string body;  // UTF-8 with "\n" line ends
  // The post's stored attachment list, and the entries the form edits: each with the old
  // entry's source path, its display name as title, and no stored path. The stored copies
  // are what an update keeps (KeptAttachments of stored), never the source paths.
  AttachmentList stored;
  std::vector<AttachmentRecord> attachments;
};

// LoadPostForUpdate: the record of the post (its number B) in the board folder's post list,
// its body and attachment list. kMissing leaves the form empty; kBadFormat after the list's
// message ("<path>ファイルの形式が違います").
RecordLookup LoadPostForUpdate(const std::string& boardFolder, int number, PostForUpdate* post);

}  // namespace qor
