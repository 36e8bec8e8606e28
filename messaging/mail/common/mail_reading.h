#pragma once

#include <string>

#include "framework/attachment_list.h"
#include "framework/connect_args.h"
#include "framework/list_record.h"
#include "framework/record_file.h"
#include "framework/user_record.h"
#include "messaging/common/delivery_report.h"
#include "messaging/common/item_store.h"
#include "messaging/common/pending_attachments.h"
#include "messaging/common/quick_reply.h"
#include "messaging/common/window_poster.h"

namespace qor {

// Where a mail viewer reads from: the received side by number B from rcvlst.qor,
// rcv%04d.txt and fil%04d.lst, the sent side by number A from sndlst.qor, snd%04d.txt and
// sfl%04d.lst.
using MailSide = ItemSide;

// One mail as a viewer shows it. It writes nothing to the lists; the received side answers
// the mail (composer command lines, quick replies).
class MailReading {
 public:
  // What the viewer says instead of showing an item whose record is gone.
  static constexpr const char* kGoneText =
      "このメールは削除されたため表示できません。";
  static constexpr const char* kTitle = "ＭＯＲＵＫＡ　メール受信";

  MailReading(MailSide side, const ConnectArgs& args, const UserRecord& own);

  // LoadReceivedMail / LoadSentMail: the record, then its attachment list (a missing or
  // unreadable one lists nothing). kBadFormat: the list's format message was shown.
  RecordLookup Load();

  MailSide Side() const { return side_; }
  bool Found() const { return lookup_ == RecordLookup::kFound; }
  RecordLookup Lookup() const { return lookup_; }
  const ListRecord& Record() const { return record_; }

  // "" until a record was found, so that a body numbered 0 is never shown.
  std::string BodyPath() const;
  std::string DateText() const { return record_.GetDateText(); }
  // The peer's name + "様から" (received) or "様へ" (sent).
  std::string PeerText() const;

  const AttachmentList& Attachments() const { return attachments_; }
  // The lines of the attachment list box in the current display mode (切換).
  const PendingAttachments& AttachmentLines() const { return lines_; }
  void ToggleAttachmentDisplay() { lines_.ToggleAttachmentDisplay(); }

  // ReadMailSendSetting: MailSend of section Environment of the user settings.
  void ReadMailSendSetting();
  bool MailSend() const { return mailSend_ != 0; }

  // StartComposerForReply's line (mode 1 返信, 2 引用付き返信, 3 転送).
  std::string ReplyCommandLine(int frameWindow, int mode) const;

  // ＯＫメール / ＮＧメール: asks first when MailSend is set, delivers the answer to the
  // sender with body (the unwrapped edit's text, "\n" lines) quoted, and tells the outcome:
  // "…を送信しました" when every file was written, else what failed. False when it was
  // cancelled or did not go out whole.
  bool SendQuickAnswer(QuickAnswer answer, const std::string& body, const WindowPoster& post);

 private:
  MailSide side_;
  ConnectArgs args_;
  UserRecord own_;
  std::string folder_;  // UserFolder without its final separator
  int number_;
  ListRecord record_;
  RecordLookup lookup_ = RecordLookup::kMissing;
  AttachmentList attachments_;
  PendingAttachments lines_;
  int mailSend_ = 0;
};

}  // namespace qor
