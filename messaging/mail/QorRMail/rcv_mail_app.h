/*
 * Ties the mail reading document to the application template for received mail; CreateView
 * supplies the view.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/mail/widgets/qor_mail_read_doc.h"

namespace qor {

// The received-mail viewer.
class CRcvMailApp : public CQorAppT<CQorMailReadDoc> {
 public:
  CRcvMailApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorMailReadDoc* document) override;
};

}  // namespace qor
