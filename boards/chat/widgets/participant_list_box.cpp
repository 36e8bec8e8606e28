/*
 * Presents a participant array as a single column of handles and turns the selected row back into
 * a user number. The owner loads the array and then calls Reload.
 */
#include "boards/chat/widgets/participant_list_box.h"

#include <QHeaderView>

namespace qor {

namespace {

constexpr ListColumn<ChatParticipant> kColumns[] = {
    {"", 200, [](const ChatParticipant& participant) { return participant.handle; }},
};

}  // namespace

CParticipantListBox::CParticipantListBox(const RecordArray<ChatParticipant>& participants,
                                         int id, QWidget* parent)
    : CListViewEx(parent),
      model_(std::make_unique<CRecordTableModel<ChatParticipant>>(participants, kColumns)) {
  setObjectName(QString::number(id));
  // The only column has no title, so the header is hidden; its stretching still makes the column
  // fill the box.
  header()->hide();
  header()->setStretchLastSection(true);
  SetListModel(model_.get(), {});
}

CParticipantListBox::~CParticipantListBox() = default;

void CParticipantListBox::Reload() { model_->Reload(); }

int CParticipantListBox::SelectedNumber() const {
  const std::optional<int> row = SelectedRecord();
  // The row is looked up in the model, so two participants with the same handle remain distinct by
  // number.
  return row ? model_->RecordAt(*row).number : 0;
}

}  // namespace qor
