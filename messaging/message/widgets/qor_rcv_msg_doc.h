#pragma once

#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "framework/widgets/qor_document.h"
#include "messaging/message/common/received_messages.h"

namespace qor {

// The document of the received-message viewer: the messages read so far and the reply
// windows it started. Its title is the own display name; closing never asks to save.
class CQorRcvMsgDoc : public CQorDocument {
  Q_OBJECT
 public:
  explicit CQorRcvMsgDoc(const ProgramContext& context);

  ReceivedMessages& Messages() { return messages_; }

 private:
  ReceivedMessages messages_;
};

}  // namespace qor
