#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The first run: the network folder, then this PC for one user or shared.
namespace qor {

class CMainApp;

class InitialSetupDialog : public QDialog {
  Q_OBJECT

 public:
  // Dialog 152 and its controls.
  enum Control : int { kDialogId = 152, kFolderEdit = 1111, kRegisterButton = 1166, kShareButton = 1167 };
  // NetDir is read back into 259 bytes.
  static constexpr size_t kFolderBytes = 259;

  explicit InitialSetupDialog(CMainApp& app, QWidget* parent = nullptr);
  // OK and Enter do nothing: the dialog ends through 名前登録, 共　用 or Cancel.
  void accept() override {}

 private:
  void FolderChanged(const QString& text);
  void Register();
  void Share();

  CMainApp& app_;
  QLineEdit* folder_;
  QPushButton* register_;
  QPushButton* share_;
};

}  // namespace qor
