/*
 * Shows the candidates' names through a one-column table model and passes selection changes on as
 * the list's own signal. Reload has to follow each new load of the candidates.
 */
#include "messaging/message/widgets/user_list_box.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "messaging/message/common/recipient_candidates.h"

namespace qor {
namespace {

constexpr ListColumn<UserRecord> kColumns[] = {
    {"", 120, [](const UserRecord& user) { return user.GetName(); }},
};

}  // namespace

CUserListBox::CUserListBox(const RecipientCandidates& candidates, int id, QWidget* parent)
    : CListViewEx(parent),
      model_(std::make_unique<CRecordTableModel<UserRecord>>(candidates.Users(), kColumns)) {
  setObjectName(QString::number(id));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A list box: no heading to click, so the rows keep the candidates' order.
  header()->hide();
  header()->setStretchLastSection(true);
  SetListModel(model_.get(), {});
  // Comes after SetListModel, because a Qt view gets its selection model along with its model and
  // has none to connect to before.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { emit selectionChanged(); });
}

CUserListBox::~CUserListBox() = default;

void CUserListBox::Reload() {
  model_->Reload();
  // Old row numbers may now stand for other users.
  clearSelection();
}

void CUserListBox::SelectAll() { selectAll(); }

}  // namespace qor
