/*
 * Ties the mail reading document to the application template for sent mail; CreateView supplies
 * the view.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/mail/widgets/qor_mail_read_doc.h"

namespace qor {

// The sent-mail viewer.
class CDspMailApp : public CQorAppT<CQorMailReadDoc> {
 public:
  CDspMailApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorMailReadDoc* document) override;
};

}  // namespace qor
