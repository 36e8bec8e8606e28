#pragma once

#include <string>
#include <vector>

#include "framework/attachment_record.h"
#include "framework/record_layout.h"

namespace qor {

inline constexpr char kPostNumberFailedMessage[] = "掲示番号を取得できませんでした";
inline constexpr char kPostGoneMessage[] = "掲示が見つかりません";
inline constexpr char kNotOwnPostMessage[] = "他の人の掲示は更新できません";
inline constexpr char kPostWriteFailedSuffix[] = " の書き込みに失敗しました";

// What the post entry's form holds when "登録" is pressed.
struct PostDraft {
  std::string title;  // UTF-8
  std::string body;   // UTF-8 with "\n" line ends; empty: no body
  bool important = false;
  ListDate expiry;    // checked already (PostExpiry); day 0: none
  // Kept entries of an update as KeptAttachments gives them (from the stored copies).
  std::vector<AttachmentRecord> attachments;
  bool attachmentsChanged = false;  // update only
};

// The post entry's writes on one board for one user. A failure is told by message (the
// window stays open); nothing is written after the first failure.
class PostWriter {
 public:
  PostWriter(std::string boardFolder, int ownNumber, std::string ownName, std::string userText);

  // A new post under the next free number of bbsnum.qor (a number whose files still exist
  // or record is still there is skipped): body and attachments first, then the record, the
  // backup sav%04d.qor (the newest five of the board stay) and the author's read mark. The
  // post number, or 0 after a message; a post that failed leaves no body or attachments
  // behind.
  int WriteNewPost(const PostDraft& draft);

  // Rewrites post number's record, body and (when changed) attachments, kept ones copied
  // from their stored copies. Refused with a message and nothing written when the record is
  // gone or another user wrote it. An empty body deletes the stored body.
  bool WriteUpdatedPost(const PostDraft& draft, int number);

  static std::string BackupName(int number);

 private:
  bool WriteBody(const std::string& body, int number, bool replace) const;
  bool WriteAttachments(const std::vector<AttachmentRecord>& attachments, int number) const;
  bool Told(const std::string& message) const;
  // Deletes all but the five newest backups of the board, written being the newest post, and
  // the copies of backups that killed posters left (once ten minutes old).
  void KeepNewestBackups(int written) const;
  // Removes the body and attachments written for a new post that then failed.
  void DiscardFiles(int number) const;

  std::string folder_;
  int ownNumber_;
  std::string ownName_;
  std::string userText_;
};

}  // namespace qor
