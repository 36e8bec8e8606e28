#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace qor {

// "検索": the word to find in the memo text, from the cursor on.
class CMemoFindDlg : public QDialog {
  Q_OBJECT
 public:
  enum Control : int { kWordEdit = 1152 };

  explicit CMemoFindDlg(QWidget* parent = nullptr);

  QString Word() const;

 private:
  QLineEdit* word_;
};

}  // namespace qor
