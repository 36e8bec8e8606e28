/*
 * Checks names at two moments: accept() tests an open dialog's files while it is still up,
 * ChooseToSave asks about overwriting once it has closed.
 */
#include "framework/widgets/qor_file_dialog.h"

#include <QFileInfo>

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

CQorFileDialog::CQorFileDialog(QWidget* parent, const QString& caption, const QString& filter)
    : QFileDialog(parent, caption, QString(), filter) {
  setOption(QFileDialog::DontUseNativeDialog);
}

std::optional<std::string> CQorFileDialog::ChooseToSave() {
  setAcceptMode(QFileDialog::AcceptSave);
  // Otherwise Qt would put its own overwrite question before the one below.
  setOption(QFileDialog::DontConfirmOverwrite);
  if (ExecModalDialog(*this) != QDialog::Accepted || selectedFiles().isEmpty()) return std::nullopt;
  const std::string path = selectedFiles().front().toStdString();
  if (FileExists(path) &&
      ShowMessage(windowTitle().toStdString(), path + " は既に存在します。\n上書きしますか？",
                  MessageButtons::kYesNo, MessageIcon::kWarning) != MessageAnswer::kYes) {
    return std::nullopt;
  }
  return path;
}

void CQorFileDialog::accept() {
  const bool existing = fileMode() == QFileDialog::ExistingFile || fileMode() == QFileDialog::ExistingFiles;
  if (acceptMode() == QFileDialog::AcceptOpen && existing) {
    for (const QString& file : selectedFiles()) {
      // A folder exists too, so it passes on to the base accept().
      if (QFileInfo::exists(file)) continue;
      ShowMessage(windowTitle().toStdString(),
                  LastPathComponent(file.toStdString()) +
                      "\nファイルが見つかりません。\nファイル名を確認してください。",
                  MessageButtons::kOk, MessageIcon::kWarning);
      // Skipping the base accept() keeps the dialog open; with two of three names missing, only
      // the first is told.
      return;
    }
  }
  QFileDialog::accept();
}

}  // namespace qor
