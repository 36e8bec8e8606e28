/*
 * Routes a print command to the program's printer: at once, after a dialog, or into a preview. The
 * bool overload wraps its callback and hands it to the void one, so the choice of route is made in
 * one place.
 */
#include "framework/widgets/print_command.h"

#include <QDialog>

#include "framework/command_ids.h"
#include "framework/widgets/program_context.h"
#include "framework/widgets/qor_app.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/widgets/print_support.h"

namespace qor {

void RunPrintCommand(const ProgramContext& context, int command, QWidget* parent,
                     const std::function<void(QPrinter*)>& print) {
  // An empty function ends the command silently, while a function that returns null leads to the
  // message below.
  if (!context.printer) return;
  QPrinter* printer = context.printer();
  // A program folder without the print module has no printer to print on.
  if (!printer) {
    ShowAppMessage(CQorApp::kNoPrinterText, MessageButtons::kOk, MessageIcon::kWarning);
    return;
  }
  if (command == kIdFilePrintDirect) {
    print(printer);
  } else if (command == kIdFilePrint) {
    const std::unique_ptr<QDialog> dialog = PrintSupport::PrintDialog(*printer, parent);
    // Cancelling the dialog ends the command without calling print.
    if (ExecModalDialog(*dialog) == QDialog::Accepted) print(printer);
  } else {
    // Every other command value ends up here; print is handed to the preview instead of being
    // called directly.
    const std::unique_ptr<QDialog> preview = PrintSupport::PreviewDialog(*printer, parent, print);
    ExecModalDialog(*preview);
  }
}

void RunPrintCommand(const ProgramContext& context, int command, QWidget* parent,
                     const std::function<bool(QPrinter*)>& print, const std::string& caption) {
  RunPrintCommand(context, command, parent, [&](QPrinter* printer) {
    // The check sits inside the callback, so a failure is told on whichever route called print.
    if (!print(printer)) ShowMessage(caption, "印刷できませんでした", MessageButtons::kOk, MessageIcon::kWarning);
  });
}

}  // namespace qor
