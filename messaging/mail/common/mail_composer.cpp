/*
 * Prepares a mail for the composer window and sends it. InitialUpdate fills the recipient list,
 * then by compose mode preselects recipients or loads the received record that the reply and
 * forward prefills draw on. OnSend takes the edited text back, checks and confirms it, and hands a
 * draft to DeliverMail. Both halves share recipients_, whose selection decides who gets the mail.
 */
#include "messaging/mail/common/mail_composer.h"

#include "framework/attachment_list.h"
#include "framework/body_text.h"
#include "messaging/common/attachment_store.h"
#include "messaging/common/body_edit.h"
#include "messaging/common/item_store.h"
#include "messaging/common/plain_body_edit.h"
#include "messaging/mail/common/mail_send_gate.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace qor {

MailComposer::MailComposer(const ConnectArgs& args, const UserRecord& own)
    : args_(args),
      mode_(static_cast<ComposeMode>(args.composeMode)),
      settings_(MailComposeSettings::Load(args.UserSettingsPath())) {
  sender_.user = own;
  sender_.folder = args.userFolder;
  sender_.mainWindow = static_cast<WindowHandle>(args.mainWindow);
}

std::string MailComposer::OwnFile(const std::string& name) const {
  // Without a user folder nothing is read from the current folder.
  return args_.userFolder.empty() ? std::string() : JoinPath(args_.userFolder, name);
}

// The list box is filled before anyone is selected by number, and record_ is loaded before the
// prefills that read it. An unknown mode stops after the user list, with nothing prefilled.
void MailComposer::InitialUpdate() {
  users_.RemoveAll();
  if (const std::string directory = OwnUserDirectoryPath(args_); !directory.empty()) {
    users_.LoadUserList(directory, false);
  }
  recipients_.FillUserListBox(users_);
  switch (mode_) {
    case ComposeMode::kNew:
      preselection_ = {args_.composeNumber};
      recipients_.SelectUsersByNumber(preselection_);
      return;
    case ComposeMode::kReply:
    case ComposeMode::kQuotedReply:
    case ComposeMode::kForward:
      break;
    default:
      return;
  }
  if (const std::string list = OwnFile(ItemFileName(ItemFile::kReceivedList)); !list.empty()) {
    LoadRecordByNumber(&record_, list, args_.composeNumber, RecordKey::kNumberB);
  }
  if (mode_ == ComposeMode::kForward) {
    PrefillForward();
    return;
  }
  PrefillReply();
  if (mode_ == ComposeMode::kQuotedReply) PrefillQuotedBody();
}

void MailComposer::PrefillReply() {
  subject_ = PrefixedTitle("RE:", record_.title);
  preselection_ = {record_.peerNumber};
  recipients_.SelectUsersByNumber(preselection_);
}

// Also serves forwarding. The lines are quoted in an edit without a window, so all text is
// selected first because QuoteSelectedLines works on the selection.
void MailComposer::PrefillQuotedBody() {
  const std::string path = OwnFile(ItemFileName(ItemFile::kReceivedBody, args_.composeNumber));
  const BodyText received = path.empty() ? BodyText() : ReadBodyText(path, record_.type);
  // A body that is gone leaves the body empty rather than a lone ">".
  if (received.status != BodyText::Status::kLoaded) return;
  PlainBodyEdit edit(received.text);
  edit.SelectAll();
  QuoteSelectedLines(edit);
  body_ = edit.Text();
}

void MailComposer::PrefillForward() {
  subject_ = PrefixedTitle("FWD:", record_.title);
  PrefillQuotedBody();
  // Comes after the quoting, which assigns body_ anew and would drop this line. If the received
  // body is gone, this line is the whole body.
  body_ = record_.peerName + "様から\n" + body_;
  AttachmentList list;
  if (const std::string path =
          OwnFile(ItemFileName(ItemFile::kReceivedAttachments, args_.composeNumber));
      !path.empty() && list.LoadAttachmentList(path) > 0) {
    const std::vector<AttachmentRecord> kept = KeptAttachments(list, KeptSource::kStoredCopy);
    attachments_.insert(attachments_.end(), kept.begin(), kept.end());
  }
  display_ = AttachmentDisplay::kPaths;
}

// Replaces the earlier preselection rather than adding to it.
void MailComposer::ChooseGroupMembers(const std::vector<int32_t>& memberNumbers) {
  preselection_ = memberNumbers;
  recipients_.SelectUsersByNumber(preselection_);
}

AddressBook MailComposer::OpenAddressBook() const {
  return AddressBook(args_.userFolder, sender_.user, kComposerGroupDeletion);
}

// Refusal is tested before the question, so the user is not asked to confirm a mail that cannot
// go. Both look at the body as typed; line ends become CRLF only in the draft.
MailSendResult MailComposer::OnSend(uint8_t type, const ComposedMail& mail,
                                    const WindowPoster& post,
                                    const std::function<void()>& selectionChanged) {
  MailSendResult result;
  const std::string refusal =
      MailSendRefusal(recipients_.SelectedCount(), mail.subject, mail.body);
  if (!refusal.empty()) {
    ShowMessage(kTitle, refusal, MessageButtons::kOk, MessageIcon::kWarning);
    result.report = DeliveryReport::Refused(refusal);
    return result;
  }
  const std::string question = MailSendQuestion(type, settings_, mail.body.empty());
  if (!question.empty() && ShowMessage(kTitle, question, MessageButtons::kOkCancel,
                                       MessageIcon::kQuestion) != MessageAnswer::kOk) {
    result.outcome = MailSendResult::Outcome::kCancelled;
    return result;
  }
  MailDraft draft;
  draft.recipients = recipients_.SelectedUsers();
  draft.subject = mail.subject;
  draft.body = WithCrLf(mail.body);
  draft.type = type;
  draft.attachments = mail.attachments;
  result.report = DeliverMail(draft, sender_, post);
  if (result.report.Complete()) {
    result.outcome = MailSendResult::Outcome::kSent;
    return result;
  }
  if (result.report.IsRefused()) {
    result.outcome = MailSendResult::Outcome::kRefused;
    ShowMessage(kTitle, result.report.FailureText(), MessageButtons::kOk, MessageIcon::kWarning);
    return result;
  }
  result.outcome = MailSendResult::Outcome::kIncomplete;
  // Recipients already reached are deselected, so sending again goes only to the rest: with 5, 8
  // and 9 selected and 5 and 8 reached, 9 stays selected.
  for (int32_t number : result.report.ReachedNumbers()) {
    const int item = recipients_.FindUserItem(-1, number);
    if (item >= 0) recipients_.SetSelected(item, false);
  }
  // Runs before the message box, so the window can show the remaining selection while the box is
  // open. The callback may be empty, and calling an empty std::function throws.
  if (selectionChanged) selectionChanged();
  ShowMessage(kTitle, result.report.FailureTextWithReached(), MessageButtons::kOk,
              MessageIcon::kWarning);
  return result;
}

}  // namespace qor
