#include "main/widgets/connection_list_dialog.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/list_view_ex.h"

namespace qor {
namespace {

// The list box's columns: the name up to the tab stop at 84 dialog units, the login time
// up to the stop at 200.
constexpr int kTabStops[] = {84, 200};
constexpr ListColumn<ConnectionEntry> kColumns[] = {
    {"", kTabStops[0], [](const ConnectionEntry& e) { return e.name; }},
    {"", kTabStops[1] - kTabStops[0], [](const ConnectionEntry& e) { return e.loginTime; }},
};

}  // namespace

ConnectionListDialog::ConnectionListDialog(const std::string& netDir, QWidget* parent)
    : QDialog(parent),
      model_(std::make_unique<CRecordTableModel<ConnectionEntry>>(entries_, kColumns)) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ＭＯＲＵＫＡ　接続名一覧");
  auto* layout = new QVBoxLayout(this);
  list_ = new CListViewEx(this);
  list_->setObjectName(QString::number(kUserList));
  list_->header()->hide();
  list_->SetListModel(model_.get(), {});
  // A dialog unit is a quarter of the average character width.
  const int unit = std::max(1, list_->fontMetrics().averageCharWidth());
  list_->SetColumnWidths({kColumns[0].width * unit / 4, kColumns[1].width * unit / 4});
  layout->addWidget(list_);
  AddDialogButtons(this, layout);
  entries_.Load(netDir);
  model_->Reload();
}

ConnectionListDialog::~ConnectionListDialog() = default;

}  // namespace qor
