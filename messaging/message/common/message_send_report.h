#pragma once

#include <string>
#include <vector>

#include "framework/user_record.h"

namespace qor {

// What became of the message for one recipient.
enum class MessageOutcome {
  kWritten,
  kNotLoggedIn,     // the recipient's folder holds no login.qor
  kMessageWaiting,  // the recipient's message.qor exists: the last message is unread
  kNotWritten,      // message.qor could not be created or written
  kDelivered,       // an earlier send of this window wrote this message for the recipient
};

struct MessageDelivery {
  UserRecord recipient;
  MessageOutcome outcome = MessageOutcome::kNotWritten;
  std::string path;  // the recipient's message.qor
};

// The outcome of one send of the message sender. The window closes only when Complete();
// otherwise it stays open with the text and the selection and shows FailureText().
class MessageSendReport {
 public:
  // A send refused before anything was tested or written; text is what the user is told.
  static MessageSendReport Refused(const std::string& text);

  bool IsRefused() const { return !refusal_.empty(); }
  std::vector<MessageDelivery>& Deliveries() { return deliveries_; }
  const std::vector<MessageDelivery>& Deliveries() const { return deliveries_; }

  // Not refused, at least one recipient, and every one written now or before.
  bool Complete() const;

  // For one recipient the reason alone ("相手のＭＯＲＵＫＡが起動されていません", …); for
  // several, the recipients not reached, each with its reason, then apart from them those
  // who had it already from an earlier send. "" when complete.
  std::string FailureText() const;

  // The text of one outcome ("" for kWritten and kDelivered).
  static std::string OutcomeText(const MessageDelivery& delivery);

  // Set when the recipient list was loaded again (one recipient who was not logged in):
  // the window shows the list anew.
  bool recipientsReloaded = false;

 private:
  std::string refusal_;
  std::vector<MessageDelivery> deliveries_;
};

}  // namespace qor
