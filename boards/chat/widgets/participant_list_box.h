#pragma once

#include <memory>

#include "boards/chat/chat_participant.h"
#include "framework/record_array.h"
#include "framework/record_table_model.h"
#include "framework/widgets/list_view_ex.h"

namespace qor {

// A list box of participants' handles in file order, each row carrying its user number:
// the participant pane's and the handle dialog's.
class CParticipantListBox : public CListViewEx {
  Q_OBJECT
 public:
  CParticipantListBox(const RecordArray<ChatParticipant>& participants, int id,
                      QWidget* parent = nullptr);
  ~CParticipantListBox() override;

  // The participants were loaded anew.
  void Reload();
  // The selected row's user number, 0 when no row is selected.
  int SelectedNumber() const;

 private:
  std::unique_ptr<CRecordTableModel<ChatParticipant>> model_;
};

}  // namespace qor
