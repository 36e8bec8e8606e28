#include "framework/widgets/save_file_dialog.h"

#include <QFileDialog>

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

std::optional<std::string> ChooseSaveFile(QFileDialog& dialog) {
  // A native dialog would ask its own question, out of reach of the log and the answers.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (ExecModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const std::string path = dialog.selectedFiles().front().toStdString();
  if (FileExists(path) &&
      ShowMessage(dialog.windowTitle().toStdString(), path + " は既に存在します。\n上書きしますか？",
                  MessageButtons::kYesNo, MessageIcon::kWarning) != MessageAnswer::kYes) {
    return std::nullopt;
  }
  return path;
}

}  // namespace qor
