/*
 * Fills the post entry's form from the board's files and turns a submitted form into a PostDraft
 * for PostWriter. InitialUpdate has to run before RegisterPost, because it sets the boardFolder_
 * that the writer is given. IsUpdate decides both whether a stored post is loaded at the start and
 * which writer call is made at the end.
 */
#include "boards/bbs/post_entry.h"

#include <utility>

#include "boards/bbs/board_store.h"
#include "boards/bbs/post_writer.h"
#include "framework/attachment_list.h"
#include "framework/body_text.h"
#include "framework/item_list.h"
#include "framework/record_file.h"
#include "messaging/common/attachment_store.h"
#include "messaging/common/item_store.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace qor {

PostEntry::PostEntry(ConnectArgs args, UserRecord own)
    : args_(std::move(args)), own_(std::move(own)) {}

void PostEntry::InitialUpdate() {
  const std::string root = args_.boardFolder;
  ItemList boards;
  LoadBoardList(boards, JoinPath(root, kBoardListName), RecordLengthRule::kMessageInline);
  // The first entry with the board's number gives the name; without one boardName_ stays empty and
  // the entry goes on.
  for (int i = 0; i < boards.GetSize(); ++i) {
    if (boards.GetAt(i).numberA == args_.boardNumber) {
      boardName_ = boards.GetAt(i).title;
      break;
    }
  }
  // Qualified because the member BoardFolder() hides the namespace's function of that name here.
  boardFolder_ = qor::BoardFolder(root, args_.boardNumber);
  if (IsUpdate()) LoadPostForUpdate();
}

bool PostEntry::LoadPostForUpdate() {
  ListRecord post;
  if (LoadRecordByNumber(&post, JoinPath(boardFolder_, kPostListName), args_.postNumber,
                         RecordKey::kNumberB, RecordExpiry::kTake) != RecordLookup::kFound) {
    return false;
  }
  form_.title = post.title;
  // Day 0 means no expiry: the three texts stay empty, which PostExpiry::Check reads as no expiry
  // again.
  if (post.expiry.day != 0) {
    form_.year = std::to_string(post.expiry.year);
    form_.month = std::to_string(post.expiry.month);
    form_.day = std::to_string(post.expiry.day);
  }
  form_.important = post.type == kPostTypeImportant;
  const BodyText body = ReadBodyText(JoinPath(boardFolder_, PostBodyName(args_.postNumber)), post.type);
  if (body.status == BodyText::Status::kLoaded) form_.body = body.text;
  AttachmentList stored;
  // Above 0 leaves out both an empty list and the -1 of one that could not be opened.
  if (stored.LoadAttachmentList(
          ItemFilePath(boardFolder_, ItemFile::kReceivedAttachments, args_.postNumber)) > 0) {
    form_.attachments = KeptAttachments(stored, KeptSource::kEntrySource);
  }
  return true;
}

PostEntry::Outcome PostEntry::RegisterPost(const PostForm& form, bool attachmentsChanged,
                                           const WindowPoster& post) {
  // Checked before a writer exists, so a refusal writes nothing. "2030" with an empty month and
  // day is refused with field kMonth.
  const PostExpiry expiry = PostExpiry::Check(form.year, form.month, form.day);
  if (!expiry.valid) {
    ShowMessage("", expiry.message);
    return {Result::kInvalid, expiry.field};
  }
  PostDraft draft;
  draft.title = form.title;
  draft.body = form.body;
  draft.important = form.important;
  draft.expiry = expiry.date;
  draft.attachments = form.attachments;
  draft.attachmentsChanged = attachmentsChanged;
  PostWriter writer(boardFolder_, own_.userNumber, own_.name, own_.folderText);
  if (!IsUpdate()) {
    // WriteNewPost gives 0 on failure. A new post sends the caller no message.
    return {writer.WriteNewPost(draft) != 0 ? Result::kWritten : Result::kFailed};
  }
  if (!writer.WriteUpdatedPost(draft, args_.postNumber)) return {Result::kFailed};
  post(args_.callerWindow, WM_RELOAD_POST, 0, 0);
  return {Result::kWritten};
}

}  // namespace qor
