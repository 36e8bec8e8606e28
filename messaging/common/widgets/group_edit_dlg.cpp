/*
 * Edits one group through three parts: recipients_ holds the selection, the list box shows it and
 * writes clicks back into it, and editor_ decides when OK is enabled and does the writing. Both
 * change signals lead to UpdateOk, and accept passes the name and the selected users to Commit.
 */
#include "messaging/common/widgets/group_edit_dlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "messaging/common/item_store.h"
#include "messaging/common/widgets/recipient_list_box.h"

namespace qor {

CGroupEditDlg::CGroupEditDlg(AddressBook& book, const UserList& users, GroupEditMode mode,
                             int16_t groupNumber, const std::string& name, QWidget* parent)
    : QDialog(parent), editor_(book, mode, groupNumber) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(kCaption);
  auto* layout = new QVBoxLayout(this);
  name_ = LimitedEdit(this, kName, kTitleBytes);
  layout->addWidget(name_);
  list_ = new CRecipientListBox(kUsers, false, this);
  layout->addWidget(list_);
  ok_ = AddDialogButtons(this, layout);
  ok_->setEnabled(false);

  // The list is filled before the box gets it, since the box keeps a reference and at once shows
  // its selection.
  recipients_.FillUserListBox(users);
  list_->SetRecipients(users, recipients_);
  if (editor_.NameReadOnly()) {
    name_->setText(QString::fromStdString(name));
    name_->setReadOnly(true);
    list_->SelectUsersByNumber(editor_.InitialMembers());
  }
  // Connected only after the name and members are in place, so filling the dialog does not count
  // as a change and OK stays disabled until the user edits something.
  connect(name_, &QLineEdit::textChanged, this, [this] { UpdateOk(true); });
  connect(list_, &CRecipientListBox::recipientsChanged, this, [this] { UpdateOk(false); });
}

// Both causes pass the current name and the number of selected users; only the editor method
// differs, so the editor can tell which of the two changed.
void CGroupEditDlg::UpdateOk(bool nameChanged) {
  const std::string name = name_->text().toStdString();
  const int selected = recipients_.SelectedCount();
  if (nameChanged) {
    editor_.OnNameChanged(name, selected);
  } else {
    editor_.OnSelectionChanged(name, selected);
  }
  ok_->setEnabled(editor_.OkEnabled());
}

void CGroupEditDlg::accept() {
  // A scripted OK reaches here also while the button is disabled.
  if (!ok_->isEnabled()) return;
  if (!editor_.Commit(name_->text().toStdString(), recipients_.SelectedUsers())) return;
  QDialog::accept();
}

}  // namespace qor
