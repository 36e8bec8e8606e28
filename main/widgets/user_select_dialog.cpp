/*
 * Lists the registered users in one column and hands out the number and name of the row that was
 * selected when the dialog was accepted. Until accept succeeds, userNumber() stays 0 and
 * userName() empty, so a cancelled dialog leaves no choice behind.
 */
#include "main/widgets/user_select_dialog.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/network_file.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/list_view_ex.h"

namespace qor {
namespace {

// The list box of display names: one column, the rows in file order.
constexpr ListColumn<UserRecord> kColumns[] = {
    {"", 200, [](const UserRecord& user) { return user.GetName(); }},
};

}  // namespace

// users_ is declared before model_ in the class, so it already exists when the model is built over
// it and is destroyed after it.
UserSelectDialog::UserSelectDialog(const std::string& netDir, QWidget* parent)
    : QDialog(parent), model_(std::make_unique<CRecordTableModel<UserRecord>>(users_, kColumns)) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ＭＯＲＵＫＡ　環境設定");
  auto* layout = new QVBoxLayout(this);
  list_ = new CListViewEx(this);
  list_->setObjectName(QString::number(kUserList));
  list_->header()->hide();
  list_->header()->setStretchLastSection(true);
  list_->SetListModel(model_.get(), {});
  layout->addWidget(list_);
  AddDialogButtons(this, layout);
  users_.LoadUserList(NetworkFilePath(netDir, NetworkFile::kUserDirectory), false);
  // The model was built while users_ was still empty, so it is reloaded once the file has been
  // read.
  model_->Reload();
}

UserSelectDialog::~UserSelectDialog() = default;

void UserSelectDialog::accept() {
  const std::optional<int> chosen = list_->SelectedRecord();
  if (!chosen) return;
  const UserRecord& user = users_.GetAt(*chosen);
  userNumber_ = user.userNumber;
  userName_ = user.GetName();
  QDialog::accept();
}

}  // namespace qor
