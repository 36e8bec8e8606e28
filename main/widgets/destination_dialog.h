#pragma once

#include <QDialog>

#include <string>

#include "main/destination_lists.h"

class QLineEdit;
class QPushButton;

// "ＭＯＲＵＫＡ　行先登録": the user's own destinations, added, removed and ordered, and the
// common ones of the network folder beside them.
namespace qor {

class DestinationDialog : public QDialog {
  Q_OBJECT

 public:
  enum Control : int {
    kDialogId = 133,
    kNewEdit = 1060,
    kPersonalList = 1059,
    kAddButton = 179,
    kDeleteButton = 183,
    kUpButton = 187,
    kDownButton = 189,
    kCommonList = 1002,
  };

  DestinationDialog(const std::string& netDir, const std::string& folderText, QWidget* parent = nullptr);

  // Saves the list; a list that could not be written is told and the dialog stays.
  void accept() override;

  DestinationLists& Lists() { return lists_; }

 private:
  void UpdateButtons();

  DestinationLists lists_;
  EditableRowModel common_;
  QLineEdit* edit_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* up_;
  QPushButton* down_;
};

}  // namespace qor
