#pragma once

#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "framework/widgets/qor_document.h"
#include "messaging/mail/common/mail_composer.h"

namespace qor {

// The composer's document: the mail being written, titled with the login name. It has
// nothing to save.
class CQorMailDoc : public CQorDocument {
  Q_OBJECT

 public:
  // From the running program's command line and own record.
  explicit CQorMailDoc(const ProgramInfo& program);
  CQorMailDoc(const ProgramInfo& program, const ConnectArgs& args, const UserRecord& own);

  const ConnectArgs& Args() const { return args_; }
  MailComposer& Composer() { return composer_; }

 private:
  ConnectArgs args_;
  MailComposer composer_;
};

}  // namespace qor
