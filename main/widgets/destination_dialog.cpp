#include "main/widgets/destination_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "main/widgets/editable_list_box.h"
#include "platform/message_box.h"

namespace qor {

DestinationDialog::DestinationDialog(const std::string& netDir, const std::string& folderText, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ＭＯＲＵＫＡ　行先登録");
  lists_.Load(netDir, folderText);
  for (const std::string& line : lists_.Common()) common_.AddRow(QString::fromStdString(line));

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  edit_ = LimitedEdit(this, kNewEdit, DestinationLists::kEntryBytes);
  add_ = DialogButton(this, kAddButton, "登録");
  grid->addWidget(edit_, 0, 0);
  grid->addWidget(add_, 0, 1);
  auto* personal = new CEditableListBox(lists_.Personal(), kPersonalList, this);
  grid->addWidget(personal, 1, 0, 3, 1);
  delete_ = DialogButton(this, kDeleteButton, "削除");
  up_ = DialogButton(this, kUpButton, "上");
  down_ = DialogButton(this, kDownButton, "下");
  grid->addWidget(delete_, 1, 1);
  grid->addWidget(up_, 2, 1);
  grid->addWidget(down_, 3, 1);
  layout->addLayout(grid);
  layout->addWidget(PlainLabel("共通の行先（編集する事はできません）", this));
  layout->addWidget(new CEditableListBox(common_, kCommonList, this, false));
  AddDialogButtons(this, layout);

  connect(edit_, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  connect(add_, &QPushButton::clicked, this, [this] {
    lists_.Add(edit_->text());
    edit_->clear();
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    lists_.Personal().DeleteSelectedItems();
    UpdateButtons();
  });
  connect(up_, &QPushButton::clicked, this, [this] { lists_.Personal().MoveSelectedItemUp(); });
  connect(down_, &QPushButton::clicked, this, [this] { lists_.Personal().MoveSelectedItemDown(); });
  connect(&lists_.Personal().Selection(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateButtons(); });
  UpdateButtons();
}

void DestinationDialog::UpdateButtons() {
  const size_t selected = lists_.Personal().SelectedRows().size();
  add_->setEnabled(!edit_->text().isEmpty());
  delete_->setEnabled(selected > 0);
  up_->setEnabled(selected == 1);
  down_->setEnabled(selected == 1);
}

void DestinationDialog::accept() {
  if (!lists_.Save()) {
    const char* const reason = lists_.PersonalWasRead() ? " に書き込めません" : " を読み込めなかったため";
    ShowMessage(windowTitle().toStdString(), lists_.PersonalPath() + reason + "\n行先は登録されていません",
                MessageButtons::kOk, MessageIcon::kWarning);
    return;
  }
  QDialog::accept();
}

}  // namespace qor
