#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;

// What a rectangle dragged on the launcher picture becomes: one of the twelve functions,
// or a program entry with its title and file.
namespace qor {

class MenuEntryDialog : public QDialog {
  Q_OBJECT

 public:
  // Dialog 150 and its controls.
  enum Control : int {
    kDialogId = 150,
    kLabel = 1230,
    kProgramRadio = 185,
    kBrowse = 182,
    kTitleEdit = 1148,
    kFileEdit = 1013,
  };
  static constexpr int kProgramChoice = -1;
  static constexpr size_t kTitleBytes = 20;
  // The radio of each function id, in id order.
  static constexpr std::array<int, 12> kFunctionRadios = {1223, 104,  1224, 1225, 1226, 1137,
                                                          103,  1138, 1228, 1229, 1015, 1234};

  MenuEntryDialog(const QString& text, QWidget* parent = nullptr);

  // After OK: a function id 0..11, or kProgramChoice with Title() and File().
  int Choice() const { return choice_; }
  QString Title() const;
  QString File() const;

  void accept() override;

 private:
  void UpdateButtons();

  QButtonGroup* radios_;
  QLineEdit* title_;
  QLineEdit* file_;
  QPushButton* browse_;
  QPushButton* ok_;
  int choice_ = kProgramChoice;
};

}  // namespace qor
