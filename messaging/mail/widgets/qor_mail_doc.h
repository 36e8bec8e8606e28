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
  explicit CQorMailDoc(const ProgramContext& context);

  MailComposer& Composer() { return composer_; }

 private:
  MailComposer composer_;
};

}  // namespace qor
