#pragma once

#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "framework/widgets/qor_document.h"
#include "messaging/telmemo/common/caller_list.h"
#include "messaging/telmemo/common/tel_memo_sender.h"

namespace qor {

// The document of the telephone memo sender: every registered user as a candidate, the
// confirm flag and the own caller list. Its title is the LoginName; it stores nothing.
class CQorTelMemoDoc : public CQorDocument {
  Q_OBJECT
 public:
  explicit CQorTelMemoDoc(const ProgramContext& context);

  TelMemoSender& Sender() { return sender_; }
  CallerList& Callers() { return callers_; }

 private:
  TelMemoSender sender_;
  CallerList callers_;
};

}  // namespace qor
