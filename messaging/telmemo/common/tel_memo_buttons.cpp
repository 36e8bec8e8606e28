/*
 * Holds the enabling rules of the form's three buttons as plain flags that each notification
 * updates in place. A flag that a notification does not set keeps its value.
 */
#include "messaging/telmemo/common/tel_memo_buttons.h"

namespace qor {

void TelMemoButtons::OnCallerEdited(const std::string& caller, bool isEntry,
                                    size_t selectedRecipients) {
  if (caller.empty()) {
    send = registerCaller = deleteCaller = false;
    return;
  }
  // A non-empty text enables exactly one of the two: register for a new name, delete for a known
  // one.
  registerCaller = !isEntry;
  deleteCaller = isEntry;
  send = selectedRecipients > 0;
}

void TelMemoButtons::OnRecipientsChanged(size_t selectedRecipients, const std::string& caller) {
  if (selectedRecipients > 0 && !caller.empty()) send = true;
}

void TelMemoButtons::OnCallerChosen() {
  registerCaller = false;
  deleteCaller = true;
  send = true;
}

void TelMemoButtons::OnCallerRegistered() {
  registerCaller = false;
  deleteCaller = true;
}

void TelMemoButtons::OnCallerDeleted() {
  registerCaller = true;
  deleteCaller = false;
}

}  // namespace qor
