/*
 * Lays out the handle field above the list of participants and gives the typed text back as it
 * stands. An empty answer is passed on as "", so the caller has to fall back to the name that the
 * label promises.
 */
#include "boards/chat/widgets/handle_name_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "boards/chat/widgets/participant_list_box.h"

namespace qor {

// list_ is built on the array inside participants_, so participants_ must stay declared before
// list_ in the class.
HandleNameDialog::HandleNameDialog(const std::string& userListPath, QWidget* parent)
    : QDialog(parent),
      participants_(userListPath),
      list_(new CParticipantListBox(participants_.Participants(), kParticipants, this)) {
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
  layout->addWidget(list_);
  AddDialogButtons(this, layout);
  // The list box already exists by now, so Reload has to follow Load for it to learn of the rows.
  participants_.Load();
  list_->Reload();
  // The list comes first in the focus chain; one opens the dialog to type a handle.
  handle_->setFocus();
}

HandleNameDialog::~HandleNameDialog() = default;

std::string HandleNameDialog::Handle() const { return handle_->text().toStdString(); }

}  // namespace qor
