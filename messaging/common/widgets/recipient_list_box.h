#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/record_table_model.h"
#include "framework/user_list.h"
#include "framework/widgets/list_view_ex.h"
#include "messaging/common/recipient_list.h"

namespace qor {

// The list box of registered users that the composer's recipients and a group's members are
// chosen in: one row per user of the RecipientList, in the user directory's order, showing
// the display name. The box and the list keep one selection: a click changes the list, and
// the list's own selections (by number, all) are shown.
class CRecipientListBox : public CListViewEx {
  Q_OBJECT

 public:
  // extended: Shift and Ctrl extend the selection; otherwise each click toggles a row.
  CRecipientListBox(int id, bool extended, QWidget* parent);
  ~CRecipientListBox() override;

  // Shows list (filled over users, both outliving the box) and follows its selection.
  void SetRecipients(const UserList& users, RecipientList& list);

  void SelectUsersByNumber(const std::vector<int32_t>& numbers);
  int FindUserItem(int start, int number) const;
  void SelectAll();
  // The list's selection changed from outside: show it.
  void ShowSelection();

 signals:
  // The user changed the selection.
  void recipientsChanged();

 private:
  void TakeSelection();

  RecipientList* list_ = nullptr;
  std::unique_ptr<CRecordTableModel<UserRecord>> model_;
  bool showing_ = false;
};

}  // namespace qor
