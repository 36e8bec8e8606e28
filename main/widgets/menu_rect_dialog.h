#pragma once

#include <QDialog>
#include <QString>

#include "main/launcher_entry.h"

class QLineEdit;

// The rectangle of one launcher entry as four whole numbers.
namespace qor {

class MenuRectDialog : public QDialog {
  Q_OBJECT

 public:
  enum Control : int { kDialogId = 149, kTitleLabel = 181 };

  MenuRectDialog(const QString& title, const LauncherEntry::Rect& rect, QWidget* parent = nullptr);

  // After OK: the numbers typed.
  const LauncherEntry::Rect& Rect() const { return rect_; }

  void accept() override;

 private:
  // The edit of a MenuRectForm control id, or nullptr.
  QLineEdit* EditOf(int controlId) const;

  QLineEdit* left_;
  QLineEdit* top_;
  QLineEdit* right_;
  QLineEdit* bottom_;
  LauncherEntry::Rect rect_;
};

}  // namespace qor
