#pragma once

#include <QDialog>

#include <string>

// The users logged in right now, with the time of their login. For looking only.
namespace qor {

class ConnectionListDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ConnectionListDialog(const std::string& netDir, QWidget* parent = nullptr);
};

}  // namespace qor
