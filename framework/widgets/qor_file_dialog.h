#pragma once

#include <QFileDialog>
#include <optional>
#include <string>

namespace qor {

// The suite's file dialog: Qt's own widget dialog (a native one would ask its own questions),
// whose questions and warnings go through the suite's message boxes, so that they are logged
// and can be answered from outside like every other box.
class CQorFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  CQorFileDialog(QWidget* parent, const QString& caption, const QString& filter = {});

  // Runs the dialog as Save As and returns the chosen path; nothing when it was cancelled or
  // the user kept an existing file after "<path> は既に存在します。\n上書きしますか？" (the
  // dialog's title as its caption).
  std::optional<std::string> ChooseToSave();

 protected:
  // In an open dialog a typed name that names no file is told, "<name>\nファイルが見つかりません。
  // \nファイル名を確認してください。", and the dialog stays open.
  void accept() override;
};

}  // namespace qor
