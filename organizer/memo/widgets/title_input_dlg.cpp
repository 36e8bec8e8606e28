/*
 * Asks for a memo's title in a modal dialog. The field is limited to kTitleBytes, and Title()
 * returns the input untrimmed as UTF-8, to be read after the dialog was accepted.
 */
#include "organizer/memo/widgets/title_input_dlg.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"

namespace qor {

CTitleInputDlg::CTitleInputDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(QStringLiteral("タイトルの入力"));
  auto* layout = new QVBoxLayout(this);
  title_ = LimitedEdit(this, kTitleEdit, kTitleBytes);
  layout->addWidget(title_);
  AddDialogButtons(this, layout);
}

std::string CTitleInputDlg::Title() const { return title_->text().toStdString(); }

}  // namespace qor
