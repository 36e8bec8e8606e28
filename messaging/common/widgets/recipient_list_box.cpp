#include "messaging/common/widgets/recipient_list_box.h"

#include <QHeaderView>
#include <QItemSelectionModel>


namespace qor {
namespace {

constexpr ListColumn<UserRecord> kColumns[] = {
    {"", 200, [](const UserRecord& user) { return user.GetName(); }},
};

}  // namespace

CRecipientListBox::CRecipientListBox(int id, bool extended, QWidget* parent)
    : CListViewEx(parent) {
  setObjectName(QString::number(id));
  setSelectionMode(extended ? QAbstractItemView::ExtendedSelection
                            : QAbstractItemView::MultiSelection);
  header()->hide();
  header()->setStretchLastSection(true);
}

CRecipientListBox::~CRecipientListBox() = default;

void CRecipientListBox::SetRecipients(const UserList& users, RecipientList& list) {
  list_ = &list;
  model_ = std::make_unique<CRecordTableModel<UserRecord>>(users, kColumns);
  SetListModel(model_.get(), {});
  // The selection model belongs to the model just set, so the connection comes after SetListModel.
  // ShowSelection then brings in whatever the list already had selected.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CRecipientListBox::TakeSelection);
  ShowSelection();
}

void CRecipientListBox::SelectUsersByNumber(const std::vector<int32_t>& numbers) {
  if (!list_) return;
  list_->SelectUsersByNumber(numbers);
  ShowSelection();
}

int CRecipientListBox::FindUserItem(int start, int number) const {
  return list_ ? list_->FindUserItem(start, number) : -1;
}

void CRecipientListBox::SelectAll() {
  if (!list_) return;
  list_->SelectAll();
  ShowSelection();
}

void CRecipientListBox::ShowSelection() {
  if (!list_ || !model_) return;
  std::vector<int> selected;
  for (int item = 0; item < list_->GetCount(); ++item) {
    if (list_->IsSelected(item)) selected.push_back(item);
  }
  showing_ = true;
  SelectRecords(selected);
  showing_ = false;
}

void CRecipientListBox::TakeSelection() {
  if (showing_ || !list_) return;
  // All items are cleared first so that deselected rows are dropped too: with 0 and 2 selected and
  // 2 clicked off, only 0 is set again. The signal comes last, when receivers can count a complete
  // selection.
  for (int item = 0; item < list_->GetCount(); ++item) list_->SetSelected(item, false);
  for (int item : SelectedRecords()) list_->SetSelected(item, true);
  emit recipientsChanged();
}

}  // namespace qor
