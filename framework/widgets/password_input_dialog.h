#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;

// Asks for the password again; OK only when the check accepts the typed text.
namespace qor {

class PasswordHolder;

class PasswordInputDialog : public QDialog {
  Q_OBJECT

 public:
  using Check = std::function<bool(const std::string& typed)>;

  // Dialog 153 and its control.
  enum Control : int { kDialogId = 153, kPasswordEdit = 1016 };
  static constexpr size_t kPasswordBytes = 8;

  PasswordInputDialog(Check check, QWidget* parent = nullptr);

  // The main program's form: against its user's holder.
  static bool AskAgainst(const PasswordHolder& holder, QWidget* parent = nullptr);
  // The lists' form, and the binding of this PC to an existing user: against qor.qor of
  // the user folder.
  static bool AskForUserFolder(const std::string& userFolder, QWidget* parent = nullptr);

  void accept() override;

 private:
  Check check_;
  QLineEdit* password_;
};

}  // namespace qor
