#pragma once

#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

namespace qor {

// The printer and the print dialogs, from the print module beside the programs
// (libqor_print.so), which is loaded with the first use. Without the module there is no
// printer: Available is false, NewPrinter gives nullptr, and HasPrinters is false.
class PrintSupport {
 public:
  struct PrinterDeleter {
    void operator()(QPrinter* printer) const;
  };
  using PrinterPtr = std::unique_ptr<QPrinter, PrinterDeleter>;

  static bool Available();
  static PrinterPtr NewPrinter();
  // Any printer installed on the machine.
  static bool HasPrinters();
  // The dialogs on printer, to be run modal; nullptr without the module.
  static std::unique_ptr<QDialog> PrintDialog(QPrinter& printer, QWidget* parent);
  // paint draws the pages whenever the preview asks; it must outlive the dialog.
  static std::unique_ptr<QDialog> PreviewDialog(QPrinter& printer, QWidget* parent,
                                                const std::function<void(QPrinter*)>& paint);
  static std::unique_ptr<QDialog> PageSetupDialog(QPrinter& printer, QWidget* parent);
};

}  // namespace qor
