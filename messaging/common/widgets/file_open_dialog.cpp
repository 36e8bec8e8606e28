#include "messaging/common/widgets/file_open_dialog.h"


#include "framework/widgets/qor_file_dialog.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Parts are taken as label and pattern pairs up to the first empty label. "All (*.*)|*.*|Txt
  // (*.txt)|*.txt||" splits into six parts, the last two empty, so the loop stops at index 4 with
  // two filters. A last label without a pattern part is left out.
  for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      if (pattern == "*.*") pattern = "*";
    }
    // The dialog hides the pattern part, so the label reads as written.
    filters << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return filters;
}

std::optional<std::string> ChooseFileToOpen(QWidget* parent, const std::string& title,
                                            const std::string& filter) {
  CQorFileDialog dialog(parent, QString::fromStdString(title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(QtNameFilters(filter));
  if (ExecModalDialog(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front().toStdString();
}

}  // namespace qor
