/*
 * Puts the two menu pages on tabs over the document's single entry list and saves that list on OK.
 * A change in either page's model is passed on through the document.
 */
#include "main/widgets/menu_sheet.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "main/widgets/menu_main_page.h"
#include "main/widgets/menu_prog_page.h"
#include "main/widgets/qor_main_doc.h"
#include "platform/message_box.h"

namespace qor {

CMenuSheet::CMenuSheet(CQorMainDoc& document, QWidget* parent)
    : QDialog(parent), document_(document) {
  setWindowTitle("ＭＯＲＵＫＡ　メニュー設定");
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  mainPage_ = new CMenuMainPage(document.Entries(), pages_);
  progPage_ = new CMenuProgPage(document.Entries(), pages_);
  // The casts give both pointers the same type, without which the loop's list could not be
  // deduced.
  for (CMenuPage* page : {static_cast<CMenuPage*>(mainPage_), static_cast<CMenuPage*>(progPage_)}) {
    pages_->addTab(page, page->windowTitle());
    connect(&page->Model(), &LauncherMenuModel::entriesChanged, &document_,
            &CQorMainDoc::NotifyEntriesChanged);
  }
  layout->addWidget(pages_);
  AddDialogButtons(this, layout);
}

void CMenuSheet::accept() {
  const LauncherEntryList& entries = document_.Entries();
  std::string failed;
  if (!entries.SaveLauncherMenu(&failed)) {
    ShowAppMessage(entries.SaveFailureText(failed), MessageButtons::kOk, MessageIcon::kWarning);
    // Leaving before QDialog::accept keeps the edits on screen, so OK can be pressed again.
    return;
  }
  QDialog::accept();
}

}  // namespace qor
