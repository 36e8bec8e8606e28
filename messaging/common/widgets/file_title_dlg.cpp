/*
 * Shows the path of a chosen file above an empty title edit, whose text the caller reads through
 * Title() once the dialog has ended.
 */
#include "messaging/common/widgets/file_title_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"

namespace qor {

CFileTitleDlg::CFileTitleDlg(const std::string& path, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ファイルタイトル入力");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PlainLabel("選択したファイルにタイトルを付ける事が出来ます", this));
  path_ = PlainLabel(QString::fromStdString(path), this, kPathText);
  layout->addWidget(path_);
  // The limit is one less than the title width of the attachment record, see kTitleBytes.
  title_ = LimitedEdit(this, kTitleEdit, kTitleBytes);
  layout->addWidget(title_);
  AddDialogButtons(this, layout, DialogButtons::kOk);
  title_->setFocus();
}

std::string CFileTitleDlg::Title() const { return title_->text().toStdString(); }

}  // namespace qor
