#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/attachment_record.h"
#include "framework/connect_args.h"
#include "framework/list_record.h"
#include "framework/user_list.h"
#include "framework/user_record.h"
#include "messaging/common/address_book.h"
#include "messaging/common/delivery_report.h"
#include "messaging/common/mail_delivery.h"
#include "messaging/common/pending_attachments.h"
#include "messaging/common/recipient_list.h"
#include "messaging/common/window_poster.h"
#include "messaging/mail/common/mail_compose_settings.h"

namespace qor {

// ComposeMode of the composer's command line.
enum class ComposeMode { kNew = 0, kReply = 1, kQuotedReply = 2, kForward = 3 };

// What the user composed when a send command runs. body has "\n" line ends, as the visible
// body edit holds it.
struct ComposedMail {
  std::string subject;
  std::string body;
  std::vector<AttachmentRecord> attachments;
};

struct MailSendResult {
  enum class Outcome {
    kSent,        // every recipient got everything: the composer closes
    kRefused,     // the gate or the delivery refused before any write (told)
    kCancelled,   // the question was not answered with OK
    kIncomplete,  // some recipient lacks something (told); the composer stays open
  };
  Outcome outcome = Outcome::kRefused;
  DeliveryReport report;

  bool CloseComposer() const { return outcome == Outcome::kSent; }
};

// The mail composer without its windows: the registered users to choose from, the mode's
// prefill of recipients, subject, body and attachments, and the send with its questions.
// The window shows what it holds and hands back what the user typed.
class MailComposer {
 public:
  static constexpr const char* kTitle = "ＭＯＲＵＫＡ　メール送信";

  // own: the sender's record from the user directory. Reads the settings.
  MailComposer(const ConnectArgs& args, const UserRecord& own);
  MailComposer(const MailComposer&) = delete;
  MailComposer& operator=(const MailComposer&) = delete;

  // The view's initial update: every registered user into the recipient list, then the
  // mode (preselection, or the received mail's prefill).
  void InitialUpdate();

  // Mode 1: "RE:" + the received title (cut to the title field), its sender selected.
  void PrefillReply();
  // Mode 2 after PrefillReply: the received body with ">" before every line.
  void PrefillQuotedBody();
  // Mode 3: "FWD:" + the title, the sender's name + "様から" over the quoted body, and the
  // received attachments again, from their stored copies, listed by path.
  void PrefillForward();

  // 同報 ended with 選択: the group's members replace the recipient selection.
  void ChooseGroupMembers(const std::vector<int32_t>& memberNumbers);
  // The address book behind 同報, in the own folder.
  AddressBook OpenAddressBook() const;

  // 送信 (type 2) and 親展 (type 3): the gate, the question, the delivery and its report,
  // each told in a message box. The recipients are the list's selection. After a send that
  // missed someone, the recipients who have the mail are deselected, so that a second send
  // reaches only the others; selectionChanged (when given) shows that before the report.
  MailSendResult OnSend(uint8_t type, const ComposedMail& mail, const WindowPoster& post,
                        const std::function<void()>& selectionChanged = {});

  ComposeMode Mode() const { return mode_; }
  const MailComposeSettings& Settings() const { return settings_; }
  const UserList& Users() const { return users_; }
  RecipientList& Recipients() { return recipients_; }
  const RecipientList& Recipients() const { return recipients_; }
  const std::vector<int32_t>& Preselection() const { return preselection_; }
  // The received mail answered in modes 1 to 3.
  const ListRecord& Record() const { return record_; }

  // The prefilled subject, body ("\n" lines) and attachments, and the display mode of the
  // attachment list box after the prefill.
  const std::string& Subject() const { return subject_; }
  const std::string& Body() const { return body_; }
  const std::vector<AttachmentRecord>& Attachments() const { return attachments_; }
  AttachmentDisplay AttachmentDisplayMode() const { return display_; }

 private:
  std::string OwnFile(const std::string& name) const;

  ConnectArgs args_;
  MailSender sender_;
  ComposeMode mode_;
  MailComposeSettings settings_;
  UserList users_;
  RecipientList recipients_;
  std::vector<int32_t> preselection_;
  ListRecord record_;
  std::string subject_;
  std::string body_;
  std::vector<AttachmentRecord> attachments_;
  AttachmentDisplay display_ = AttachmentDisplay::kTitles;
};

}  // namespace qor
