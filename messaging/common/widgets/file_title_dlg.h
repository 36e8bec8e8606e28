#pragma once

#include <QDialog>
#include <string>

#include "framework/attachment_record.h"

class QLabel;
class QLineEdit;

namespace qor {

// Dialog 147 "ファイルタイトル入力": names the chosen file and lets the user give it a title.
class CFileTitleDlg : public QDialog {
  Q_OBJECT

 public:
  // The title field of an attachment list entry holds this many CP932 bytes.
  // Dialog 147 and its controls.
  enum Control : int { kDialogId = 147, kTitleEdit = 1001, kPathText = 1013 };
  static constexpr size_t kTitleBytes = AttachmentRecord::kTitleWidth - 1;

  CFileTitleDlg(const std::string& path, QWidget* parent);

  // The text in the title edit (also after the dialog was cancelled).
  std::string Title() const;

 private:
  QLabel* path_;
  QLineEdit* title_;
};

}  // namespace qor
