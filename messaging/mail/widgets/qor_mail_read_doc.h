#pragma once

#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "framework/widgets/qor_document.h"
#include "messaging/mail/common/mail_reading.h"

namespace qor {

// The document of a mail viewer: the one mail of the command line's number, loaded when
// the document is created. QorRMail is titled with the own user's display name, QorSMail
// with the LoginName; it stores nothing. The composers QorRMail started are closed with it.
class CQorMailReadDoc : public CQorDocument {
  Q_OBJECT
 public:
  // The program row's sentSide reads the sent mail (QorSMail).
  explicit CQorMailReadDoc(const ProgramContext& context);

  MailSide Side() const { return reading_.Side(); }
  MailReading& Reading() { return reading_; }

 private:
  MailReading reading_;
};

}  // namespace qor
