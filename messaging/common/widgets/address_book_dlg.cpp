/*
 * Lets the user pick, add, change and delete groups, working on its own copy of the address book.
 * The table model presents book_.Groups(), and the index of the selected record is what the
 * handlers pass back to the book. Choosing a group reads its members into book_, where
 * MemberNumbers() finds them after the dialog has closed. Adding and updating lend the same book
 * to a nested group editor. Adding and deleting end with the selection cleared, so no index from
 * before the change stays in use.
 */
#include "messaging/common/widgets/address_book_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/list_view_ex.h"
#include "messaging/common/widgets/group_edit_dlg.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

// The group names, in the order of creation.
constexpr ListColumn<ListRecord> kColumns[] = {
    {"", 200, [](const ListRecord& group) { return group.GetTitle(); }},
};

}  // namespace

CAddressBookDlg::CAddressBookDlg(AddressBook book, const UserList& users, std::string caption,
                                 QWidget* parent)
    : QDialog(parent), book_(std::move(book)), users_(users), caption_(std::move(caption)) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(kCaption);
  auto* layout = new QHBoxLayout(this);
  list_ = new CListViewEx(this);
  list_->setObjectName(QString::number(kGroupList));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->hide();
  list_->header()->setStretchLastSection(true);
  layout->addWidget(list_);
  auto* buttons = new QVBoxLayout;
  layout->addLayout(buttons);
  choose_ = DialogButton(this, kIdOk, "選択");
  choose_->setDefault(true);
  QPushButton* cancel = DialogButton(this, kIdCancel, "取消");
  QPushButton* add = DialogButton(this, kAdd, "追加");
  update_ = DialogButton(this, kUpdate, "更新");
  delete_ = DialogButton(this, kDelete, "削除");
  for (QPushButton* button : {choose_, cancel, add, update_, delete_}) buttons->addWidget(button);
  buttons->addStretch();
  connect(choose_, &QPushButton::clicked, this, &CAddressBookDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CAddressBookDlg::reject);
  connect(add, &QPushButton::clicked, this, &CAddressBookDlg::OnAdd);
  connect(update_, &QPushButton::clicked, this, &CAddressBookDlg::OnUpdate);
  connect(delete_, &QPushButton::clicked, this, &CAddressBookDlg::OnDelete);
  connect(list_, &QAbstractItemView::doubleClicked, this, &CAddressBookDlg::accept);

  // The model is set up over the groups before they are loaded, so the Reload after LoadGroupList
  // is what makes them appear. The selectionChanged connection has to follow SetListModel, because
  // a Qt view gets a new selection model along with its model.
  model_ = std::make_unique<CRecordTableModel<ListRecord>>(book_.Groups(), kColumns);
  list_->SetListModel(model_.get(), {});
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { EnableGroupButtons(SelectedGroup().has_value()); });
  book_.LoadGroupList(book_.GroupListPath());
  model_->Reload();
  EnableGroupButtons(false);
}

CAddressBookDlg::~CAddressBookDlg() = default;

// The list is in single selection mode, so the first selected record is the only one. No selection
// gives nullopt, which each handler tests before it uses an index.
std::optional<int> CAddressBookDlg::SelectedGroup() const {
  const std::vector<int> selected = list_->SelectedRecords();
  if (selected.empty()) return std::nullopt;
  return selected.front();
}

void CAddressBookDlg::EnableGroupButtons(bool enabled) {
  for (QPushButton* button : {choose_, update_, delete_}) button->setEnabled(enabled);
}

// Reached from the 選択 button and from a double click. Without a selected group the dialog stays
// open and no members are read.
void CAddressBookDlg::accept() {
  const std::optional<int> group = SelectedGroup();
  if (!group) return;
  // A member list that cannot be read chooses nobody.
  book_.ReadSelectedGroupMembers(*group);
  QDialog::accept();
}

void CAddressBookDlg::OnAdd() {
  CGroupEditDlg editor(book_, users_, GroupEditMode::kAdd, 0, "", this);
  if (ExecModalDialog(editor) != QDialog::Accepted) return;
  // The editor was accepted, so the group list is read again from its file and then shown. A
  // cancelled editor returns above and leaves both the list and the selection alone.
  book_.LoadGroupList(book_.GroupListPath());
  model_->Reload();
  list_->clearSelection();
  // Set directly as well, because clearSelection emits no selectionChanged when nothing was
  // selected.
  EnableGroupButtons(false);
}

void CAddressBookDlg::OnUpdate() {
  const std::optional<int> group = SelectedGroup();
  if (!group) return;
  // The members are read before the editor is built, since the editor works on this same book and
  // takes LastGroupNumber() from it. The list needs no reload afterwards: the editor shows the
  // name read-only, so the titles stay the same.
  book_.ReadSelectedGroupMembers(*group);
  CGroupEditDlg editor(book_, users_, GroupEditMode::kUpdate, book_.LastGroupNumber(),
                       book_.Groups().GetAt(*group).GetTitle(), this);
  ExecModalDialog(editor);
}

void CAddressBookDlg::OnDelete() {
  const std::optional<int> group = SelectedGroup();
  // The question appears only when a group is selected, as the left side of && is tested first.
  // Whatever the answer, the selection is cleared below and the user has to select again.
  if (group && ShowMessage(caption_, "削除してもいいですか？", MessageButtons::kYesNo,
                           MessageIcon::kQuestion) == MessageAnswer::kYes) {
    // DeleteGroup tells its own failures and leaves the list as it was.
    if (book_.DeleteGroup(*group)) model_->Reload();
  }
  list_->clearSelection();
  EnableGroupButtons(false);
}

}  // namespace qor
