#include "messaging/common/widgets/file_title_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/cp932_limit_validator.h"

namespace qor {

CFileTitleDlg::CFileTitleDlg(const std::string& path, QWidget* parent) : QDialog(parent) {
  setObjectName("147");
  setWindowTitle("ファイルタイトル入力");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("選択したファイルにタイトルを付ける事が出来ます", this));
  path_ = new QLabel(this);
  path_->setObjectName("1013");
  path_->setTextFormat(Qt::PlainText);
  path_->setText(QString::fromStdString(path));
  layout->addWidget(path_);
  title_ = new QLineEdit(this);
  title_->setObjectName("1001");
  title_->setValidator(new Cp932LimitValidator(kTitleBytes, title_));
  layout->addWidget(title_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("1");
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  title_->setFocus();
}

std::string CFileTitleDlg::Title() const { return title_->text().toStdString(); }

}  // namespace qor
