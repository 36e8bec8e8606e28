#pragma once

#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "framework/widgets/qor_document.h"
#include "messaging/message/common/message_sender.h"

namespace qor {

// The document of the message sender: the confirm flag and the logged-in candidates. Its
// title is the LoginName; it stores nothing.
class CQorMsgDoc : public CQorDocument {
  Q_OBJECT
 public:
  explicit CQorMsgDoc(const ProgramContext& context);

  MessageSender& Sender() { return sender_; }

 private:
  MessageSender sender_;
};

}  // namespace qor
