#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace qor {

// Dialog 130 "タイトルの入力": the title of a memo to register.
class CTitleInputDlg : public QDialog {
  Q_OBJECT
 public:
  enum Control : int { kDialogId = 130, kTitleEdit = 1000 };
  static constexpr size_t kTitleBytes = 50;

  explicit CTitleInputDlg(QWidget* parent = nullptr);

  std::string Title() const;

 private:
  QLineEdit* title_;
};

}  // namespace qor
