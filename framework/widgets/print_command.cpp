#include "framework/widgets/print_command.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "framework/command_ids.h"
#include "framework/widgets/qor_app.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

void RunPrintCommand(int command, QWidget* parent, const std::function<void(QPrinter*)>& print) {
  CQorApp* app = CQorApp::Instance();
  if (!app) return;
  QPrinter& printer = app->Printer();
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

void RunPrintCommand(int command, QWidget* parent, const std::function<bool(QPrinter*)>& print,
                     const std::string& caption) {
  RunPrintCommand(command, parent, [&](QPrinter* printer) {
    if (!print(printer)) ShowMessage(caption, "印刷できませんでした", MessageButtons::kOk, MessageIcon::kWarning);
  });
}

}  // namespace qor
