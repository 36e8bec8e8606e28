/*
 * Reads one received or sent mail out of the user's folder and, for a received one, answers it.
 * Load finds the record by number first and then its attachment list; the other methods work on
 * what it left in record_, lookup_ and attachments_. Quick answers ask if the setting says so,
 * deliver through SendQuickReply and report the outcome in a message box.
 */
#include "messaging/mail/common/mail_reading.h"

#include "framework/line_ends.h"
#include "messaging/common/item_store.h"
#include "messaging/common/mail_delivery.h"
#include "platform/message_box.h"
#include "platform/profile_string.h"

namespace qor {
namespace {

const char* PeerSuffix(MailSide side) { return side == MailSide::kReceived ? "様から" : "様へ"; }

struct AnswerTexts {
  const char* question;
  const char* done;
};

const AnswerTexts& TextsOf(QuickAnswer answer) {
  static const AnswerTexts ok{"ＯＫメールを送信しますか？", "ＯＫメールを送信しました"};
  static const AnswerTexts ng{"ＮＧメールを送信しますか？", "ＮＧメールを送信しました"};
  return answer == QuickAnswer::kOk ? ok : ng;
}

}  // namespace

// The loop strips final slashes but keeps a lone "/": "/home/u//" becomes "/home/u". Its size test
// also keeps back() off an empty string.
MailReading::MailReading(MailSide side, const ConnectArgs& args, const UserRecord& own)
    : side_(side),
      args_(args),
      own_(own),
      folder_(args.userFolder),
      number_(side == MailSide::kReceived ? args.receivedNumber : args.sentNumber) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

RecordLookup MailReading::Load() {
  const ItemSideFiles& files = FilesOfSide(side_);
  // Without a folder the mail counts as missing and no path is built.
  lookup_ = folder_.empty() ? RecordLookup::kMissing
                            : LoadRecordByNumber(&record_, ItemFilePath(folder_, files.list),
                                                 number_, files.key);
  // Emptied before the Found check, so that a failed reload does not leave the previous mail's
  // attachments behind.
  attachments_.RemoveAll();
  lines_.Clear();
  if (!Found()) return lookup_;
  const int count =
      attachments_.LoadAttachmentList(ItemFilePath(folder_, files.attachments, number_));
  // Line i of lines_ stands for attachment i of attachments_; the view uses one index for both.
  for (int i = 0; i < count; ++i) {
    const AttachmentRecord& attachment = attachments_.GetAt(i);
    lines_.Add(attachment.sourcePath, attachment.title);
  }
  return lookup_;
}

std::string MailReading::BodyPath() const {
  return Found() ? ItemFilePath(folder_, FilesOfSide(side_).body, number_) : std::string();
}

std::string MailReading::PeerText() const {
  return record_.GetPeerName() + PeerSuffix(side_);
}

void MailReading::ReadMailSendSetting() {
  mailSend_ = ReadProfileInt("Environment", "MailSend", 0, args_.UserSettingsPath());
}

std::string MailReading::ReplyCommandLine(int frameWindow, int mode) const {
  // Mode 2 on received mail 17 passes "2" and "17" as the extra arguments.
  return BuildConnectLine("QorMail", args_.mainWindow, frameWindow, folder_, args_.iniName,
                          {std::to_string(mode), std::to_string(args_.receivedNumber)},
                          own_.GetLoginName());
}

bool MailReading::SendQuickAnswer(QuickAnswer answer, const std::string& body,
                                  const WindowPoster& post) {
  if (side_ != MailSide::kReceived || !Found()) return false;
  const AnswerTexts& texts = TextsOf(answer);
  // With MailSend off the question is skipped; with it on, every answer but OK ends here with
  // nothing delivered.
  if (MailSend() && ShowMessage(kTitle, texts.question, MessageButtons::kOkCancel,
                                MessageIcon::kQuestion) != MessageAnswer::kOk) {
    return false;
  }
  const MailSender sender{own_, args_.userFolder, static_cast<WindowHandle>(args_.mainWindow)};
  const DeliveryReport report = SendQuickReply(record_, ToCrLf(body), answer, sender, post);
  if (!report.Complete()) {
    ShowMessage(kTitle, report.FailureText(), MessageButtons::kOk, MessageIcon::kWarning);
    return false;
  }
  ShowMessage(kTitle, texts.done);
  return true;
}

}  // namespace qor
