/*
 * Shows who has read a post and when: the constructor reads all rows once from the log and the
 * user list, and a small model serves them to the list, so later changes to the log do not appear
 * in an open dialog.
 */
#include "boards/bbs/widgets/read_status_dlg.h"

#include <QVBoxLayout>

#include "boards/bbs/board_viewer.h"
#include "framework/list_window_model.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/list_view_ex.h"

namespace qor {
namespace {

constexpr int kColumnWidth = 130;

// The rows of the dialog: name and read time (or "未読").
class CReadStatusModel : public CListWindowModel {
 public:
  explicit CReadStatusModel(const std::vector<std::pair<std::string, std::string>>& rows)
      : CListWindowModel({{"名前", kColumnWidth}, {"日時", kColumnWidth}}), rows_(rows) {}

 protected:
  int RecordCount() const override { return static_cast<int>(rows_.size()); }
  std::string CellText(int row, int column) const override {
    const auto& entry = rows_[static_cast<size_t>(row)];
    return column == 0 ? entry.first : entry.second;
  }
  char RowFlag(int) const override { return '\0'; }

 private:
  // A reference, not a copy: the vector must outlive the model and keep its size while the list
  // shows it.
  const std::vector<std::pair<std::string, std::string>>& rows_;
};

}  // namespace

CReadStatusDlg::CReadStatusDlg(const std::string& logPath, const std::string& userListPath,
                               QWidget* parent)
    : QDialog(parent), rows_(ReadStatusRows(logPath, userListPath)) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(QString::fromUtf8(kCaption));
  // rows_ is already filled by the initialiser list, so the model sees complete rows from the
  // start.
  model_ = std::make_unique<CReadStatusModel>(rows_);
  auto* layout = new QVBoxLayout(this);
  list_ = new CListViewEx(this);
  list_->setObjectName(QString::number(kList));
  list_->setRootIsDecorated(false);
  list_->SetListModel(model_.get(), {});
  layout->addWidget(list_);
  AddDialogButtons(this, layout, DialogButtons::kOk);
}

// Detaches the list, a child deleted only by the base destructor, before model_ goes.
CReadStatusDlg::~CReadStatusDlg() { list_->setModel(nullptr); }

}  // namespace qor
