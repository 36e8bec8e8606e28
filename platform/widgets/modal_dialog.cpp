/*
 * Runs a dialog's modal loop; under scripted answers a timer callback answers from inside that
 * loop and queues itself again while the dialog stays open.
 */
#include "platform/widgets/modal_dialog.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "platform/message_box.h"

namespace qor {
namespace {

// The QPointer turns null when the dialog is destroyed, even inside its own accept() or reject().
void AnswerFromScript(QPointer<QDialog> dialog) {
  if (!dialog || !dialog->isVisible()) return;
  if (TakeScriptedAnswer() == MessageAnswer::kOk) {
    dialog->accept();
  } else {
    dialog->reject();
  }
  // Still open: its accept() refused; the next answer decides.
  if (dialog && dialog->isVisible()) QTimer::singleShot(0, dialog, [dialog] { AnswerFromScript(dialog); });
}

}  // namespace

int ExecModalDialog(QDialog& dialog) {
  if (AnswersAreScripted()) {
    QPointer<QDialog> target(&dialog);
    // Queued before exec() because exec() blocks until the dialog has closed.
    QTimer::singleShot(0, &dialog, [target] { AnswerFromScript(target); });
  }
  const int result = dialog.exec();
  LogModalDialog(dialog.windowTitle().toStdString(),
                 MessageAnswerName(result == QDialog::Accepted ? MessageAnswer::kOk
                                                               : MessageAnswer::kCancel));
  return result;
}

}  // namespace qor
