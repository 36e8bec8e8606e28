/*
 * Gathers a stored post's record, expiry texts, body and attachments into one PostForUpdate. The
 * scan of the post list comes first and decides the result: the body and the attachment list are
 * read only after a record with that number B was found.
 */
#include "boards/bbs/post_for_update.h"

#include <cstdio>

#include "boards/bbs/board_store.h"
#include "framework/body_text.h"
#include "framework/record_file.h"
#include "platform/paths.h"

namespace qor {

RecordLookup LoadPostForUpdate(const std::string& boardFolder, int number, PostForUpdate* post) {
  *post = {};
  bool found = false;
  bool opened = false;
  const int read = ReadRecordFile(
      JoinPath(boardFolder, kPostListName), ListRecord::kSize, RecordLengthRule::kMessageInline,
      [&](std::string_view bytes, int64_t offset) {
        ListRecord record(bytes, offset);
        // True goes on to the next record; the first match is kept and ends the scan.
        if (record.numberB != number) return true;
        post->record = std::move(record);
        found = true;
        return false;
      },
      nullptr, &opened);
  // An opened list that gave nothing had the wrong length (its message was shown).
  if (read < 0 && opened) return RecordLookup::kBadFormat;
  // A list that could not be opened also ends here, as opened stayed false.
  if (!found) return RecordLookup::kMissing;
  const ListRecord& record = post->record;
  if (record.expiry.day != 0) {
    // Unpadded texts: March 7, 2030 gives "2030", "3" and "7".
    post->year = std::to_string(record.expiry.year);
    post->month = std::to_string(record.expiry.month);
    post->day = std::to_string(record.expiry.day);
  }
  post->important = record.type == kPostTypeImportant;
  post->body = ReadBodyText(JoinPath(boardFolder, PostBodyName(number)), record.type).text;
  char listName[32];
  // Padded to at least four digits: post 12 gives "fil0012.lst".
  std::snprintf(listName, sizeof listName, "fil%04d.lst", number);
  post->stored.LoadAttachmentList(JoinPath(boardFolder, listName));  // a missing list: none
  for (int i = 0; i < post->stored.GetSize(); ++i) {
    const AttachmentRecord& old = post->stored.GetAt(i);
    AttachmentRecord entry;
    entry.sourcePath = old.GetSourcePath();
    entry.title = old.GetDisplayName();
    post->attachments.push_back(std::move(entry));
  }
  return RecordLookup::kFound;
}

}  // namespace qor
