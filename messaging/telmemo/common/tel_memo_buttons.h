#pragma once

#include <string>

namespace qor {

// Which of the form's buttons 送信 (1000), 登録 (1009) and 削除 (1010) are enabled. All
// three start disabled; each notification of the form changes them as it says.
struct TelMemoButtons {
  bool send = false;
  bool registerCaller = false;
  bool deleteCaller = false;

  // The caller text was edited; isEntry: it equals an entry of the caller list exactly.
  void OnCallerEdited(const std::string& caller, bool isEntry, size_t selectedRecipients);
  // The recipient selection changed. This never disables 送信.
  void OnRecipientsChanged(size_t selectedRecipients, const std::string& caller);
  // An entry of the caller list was chosen.
  void OnCallerChosen();
  // After 登録 and after 削除.
  void OnCallerRegistered();
  void OnCallerDeleted();
};

}  // namespace qor
