/*
 * Ties the composer's document type to the application template, leaving the view to the
 * CreateView override.
 */
#pragma once

#include "framework/widgets/qor_app_t.h"
#include "messaging/mail/widgets/qor_mail_doc.h"

namespace qor {

// The mail composer.
class CMailApp : public CQorAppT<CQorMailDoc> {
 public:
  CMailApp();

 protected:
  QWidget* CreateView(CQorFrame* frame, CQorMailDoc* document) override;
};

}  // namespace qor
