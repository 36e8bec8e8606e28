#include "boards/whereabouts/widgets/tel_memo_list_dlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/list_column.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/list_view_ex.h"
#include "framework/widgets/text_file_edit.h"

namespace qor {
namespace {

constexpr int kWidth = 50;
constexpr ListColumn<ListRecord> kColumns[] = {
    {"状態", kWidth, [](const ListRecord& memo) { return memo.GetStateText(); }},
    {"送信日時", kWidth, [](const ListRecord& memo) { return memo.GetDateText(); }},
    {"送信元", kWidth, &ReceivedTelMemoList::FromText},
    {"タイトル", kWidth, &ReceivedTelMemoList::TitleText},
    {"受信日時", kWidth, &ReceivedTelMemoList::ReadTimeText},
};
// The position fixes both the control id and the stored value: entry 1 is control 1127 and stands
// for request value 2. Reordering the texts would mislabel existing memos.
constexpr const char* kRequests[] = {"電話をいただきたい", "また電話します", "伝言があります"};

QLineEdit* ReadOnlyEdit(QWidget* parent, int id) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

CTelMemoListDlg::CTelMemoListDlg(const std::string& userFolder, const std::string& settingsPath,
                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(QString::fromUtf8(kCaption));
  memos_.Load(userFolder);
  model_ = std::make_unique<CRecordTableModel<ListRecord>>(memos_.Memos(), kColumns);

  auto* layout = new QVBoxLayout(this);
  list_ = new CListViewEx(this);
  list_->setObjectName(QString::number(kList));
  list_->setRootIsDecorated(false);
  list_->SetListModel(model_.get(), {});
  list_->LoadColumnWidths(settingsPath, "RcvTelList", "RcvTelListPosi");
  layout->addWidget(list_);

  auto* memo = new QGridLayout;
  written_ = PlainLabel({}, this, kWritten);
  memo->addWidget(written_, 0, 0, 1, 4);
  caller_ = ReadOnlyEdit(this, kCaller);
  memo->addWidget(caller_, 1, 0);
  memo->addWidget(PlainLabel(QStringLiteral("様より"), this), 1, 1);
  memo->addWidget(PlainLabel(QStringLiteral("℡"), this), 1, 2);
  telNumber_ = ReadOnlyEdit(this, kTelNumber);
  memo->addWidget(telNumber_, 1, 3);
  // As on the memo viewers' form: the buttons stay enabled, a click changes only the display.
  requestGroup_ = new QButtonGroup(this);
  for (size_t i = 0; i < requests_.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(kRequests[i]), this);
    radio->setObjectName(QString::number(kCallMe + static_cast<int>(i)));
    requestGroup_->addButton(radio);
    requests_[i] = radio;
    memo->addWidget(radio, 2, static_cast<int>(i));
  }
  memo->addWidget(PlainLabel(QStringLiteral("（受）"), this), 3, 0);
  takenBy_ = PlainLabel({}, this, kTakenBy);
  memo->addWidget(takenBy_, 3, 1, 1, 3);
  layout->addLayout(memo);
  body_ = new CTextFileEdit(this);
  body_->setObjectName(QString::number(kBody));
  body_->setReadOnly(true);
  layout->addWidget(body_);

  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* close = DialogButton(this, kClose, QStringLiteral("終了"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(close);
  layout->addLayout(row);

  model_->Reload();
  connect(list_, &CListViewEx::RowChosen, this, &CTelMemoListDlg::ShowMemo);
}

CTelMemoListDlg::~CTelMemoListDlg() = default;

void CTelMemoListDlg::ShowMemo(int index) {
  const ListRecord& memo = memos_.Memos().GetAt(index);
  written_->setText(QString::fromStdString(memo.GetDateText()));
  caller_->setText(QString::fromStdString(memo.title));
  telNumber_->setText(QString::fromStdString(memo.telNumber));
  takenBy_->setText(QString::fromStdString(memo.peerName));
  // Request 0 marks none: an exclusive group keeps one marked, so it lets go while they are set.
  requestGroup_->setExclusive(false);
  for (size_t i = 0; i < requests_.size(); ++i) requests_[i]->setChecked(memo.telRequest == i + 1);
  requestGroup_->setExclusive(true);
  body_->LoadTextIntoEdit(memos_.BodyPath(index), memo.kind, false);
}

// QDialog ends both accept and reject here, so the column widths are saved whichever way the
// dialog is closed.
void CTelMemoListDlg::done(int result) {
  list_->SaveColumnWidths();
  QDialog::done(result);
}

}  // namespace qor
