#include "main/widgets/user_select_dialog.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "framework/network_file.h"
#include "main/widgets/dialog_parts.h"
#include "platform/paths.h"

namespace qor {

UserSelectDialog::UserSelectDialog(const std::string& netDir, QWidget* parent)
    : QDialog(parent) {
  setObjectName("145");
  setWindowTitle("ＭＯＲＵＫＡ　環境設定");
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName("1055");
  layout->addWidget(list_);
  dialog_parts::AddOkCancel(this, layout);
  users_.LoadUserList(NetworkFilePath(netDir, NetworkFile::kUserDirectory), false);
  for (int i = 0; i < users_.GetSize(); ++i) {
    auto* row = new QListWidgetItem(QString::fromStdString(users_.GetAt(i).GetName()), list_);
    row->setData(Qt::UserRole, i);
  }
}

void UserSelectDialog::accept() {
  QListWidgetItem* row = list_->currentItem();
  if (!row || !row->isSelected()) return;
  const UserRecord& user = users_.GetAt(row->data(Qt::UserRole).toInt());
  userNumber_ = user.userNumber;
  userName_ = user.GetName();
  QDialog::accept();
}

}  // namespace qor
