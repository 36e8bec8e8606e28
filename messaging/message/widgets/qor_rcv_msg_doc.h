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
  // From the running application's command line and own record.
  explicit CQorRcvMsgDoc(const ProgramInfo& program);
  CQorRcvMsgDoc(const ProgramInfo& program, const ConnectArgs& args, const UserRecord& own);

  ReceivedMessages& Messages() { return messages_; }
  const ConnectArgs& Args() const { return args_; }

 private:
  ConnectArgs args_;
  ReceivedMessages messages_;
};

}  // namespace qor
