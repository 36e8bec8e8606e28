#include "framework/widgets/print_command.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "framework/command_ids.h"
#include "framework/widgets/program_context.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

void RunPrintCommand(const ProgramContext& context, int command, QWidget* parent,
                     const std::function<void(QPrinter*)>& print) {
  if (!context.printer) return;
  QPrinter& printer = context.printer();
  if (command == kIdFilePrintDirect) {
    print(&printer);
  } else if (command == kIdFilePrint) {
    QPrintDialog dialog(&printer, parent);
    if (ExecModalDialog(dialog) == QDialog::Accepted) print(&printer);
  } else {
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, parent, print);
    ExecModalDialog(preview);
  }
}

void RunPrintCommand(const ProgramContext& context, int command, QWidget* parent,
                     const std::function<bool(QPrinter*)>& print, const std::string& caption) {
  RunPrintCommand(context, command, parent, [&](QPrinter* printer) {
    if (!print(printer)) ShowMessage(caption, "印刷できませんでした", MessageButtons::kOk, MessageIcon::kWarning);
  });
}

}  // namespace qor
