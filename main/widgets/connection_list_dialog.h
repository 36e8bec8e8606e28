#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "framework/record_table_model.h"
#include "main/connection_list.h"

// The users logged in right now, with the time of their login. For looking only.
namespace qor {

class CListViewEx;

class ConnectionListDialog : public QDialog {
  Q_OBJECT

 public:
  // Dialog 135 and its list of users.
  enum Control : int { kDialogId = 135, kUserList = 1004 };

  explicit ConnectionListDialog(const std::string& netDir, QWidget* parent = nullptr);
  ~ConnectionListDialog() override;

  CListViewEx* List() const { return list_; }

 private:
  ConnectionList entries_;
  std::unique_ptr<CRecordTableModel<ConnectionEntry>> model_;
  CListViewEx* list_;
};

}  // namespace qor
