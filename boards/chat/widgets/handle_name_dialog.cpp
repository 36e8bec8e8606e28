#include "boards/chat/widgets/handle_name_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/record_list_view.h"

namespace qor {

namespace {

constexpr ListColumn<ChatParticipant> kColumns[] = {
    {"", 200, [](const ChatParticipant& participant) { return participant.handle; }},
};

}  // namespace

HandleNameDialog::HandleNameDialog(const std::string& userListPath, QWidget* parent)
    : QDialog(parent),
      participants_(userListPath),
      model_(std::make_unique<CRecordTableModel<ChatParticipant>>(participants_.Participants(),
                                                                  kColumns)) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(kCaption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PlainLabel(QStringLiteral("ハンドル名でチャットに入る場合はハンドル名を入力してください。"
                                              "　（未入力の場合は名前になります）"),
                               this));
  auto* row = new QHBoxLayout;
  row->addWidget(PlainLabel(QStringLiteral("ハンドル名"), this));
  handle_ = LimitedEdit(this, kHandle, ChatParticipant::kMaxHandleBytes);
  row->addWidget(handle_);
  layout->addLayout(row);
  auto* list = new CRecordListView(this);
  list->setObjectName(QString::number(kParticipants));
  list->header()->hide();
  list->header()->setStretchLastSection(true);
  list->SetListModel(model_.get(), {});
  layout->addWidget(list);
  AddDialogButtons(this, layout);
  participants_.Load();
  model_->Reload();
}

HandleNameDialog::~HandleNameDialog() = default;

std::string HandleNameDialog::Handle() const { return handle_->text().toStdString(); }

}  // namespace qor
