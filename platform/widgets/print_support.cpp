/*
 * Resolves the print module's entry points at the first use and passes its printers and dialogs on
 * in smart pointers. Each PrintSupport method goes through Module(), which gives a complete table
 * or nullptr, so a single null test covers all the entries. Without a table, callers get a null
 * pointer or false.
 */
#include "platform/widgets/print_support.h"

#include <QDialog>
#include <QLibrary>

#include "platform/folders.h"

namespace qor {
namespace {

// Beside the programs, as the sound module is.
constexpr const char* kPrintModule = "libqor_print.so";

struct Entries {
  QPrinter* (*newPrinter)() = nullptr;
  void (*deletePrinter)(QPrinter*) = nullptr;
  bool (*hasPrinters)() = nullptr;
  QDialog* (*printDialog)(QPrinter*, QWidget*) = nullptr;
  QDialog* (*previewDialog)(QPrinter*, QWidget*, const std::function<void(QPrinter*)>*) = nullptr;
  QDialog* (*pageSetupDialog)(QPrinter*, QWidget*) = nullptr;

  bool Complete() const {
    return newPrinter && deletePrinter && hasPrinters && printDialog && previewDialog && pageSetupDialog;
  }
};

// Entry is deduced from the field, so the cast takes whatever signature the field declares.
// Nothing compares that with the function in the module: a changed signature has to change on both
// sides.
template <typename Entry>
void Resolve(QLibrary& module, const char* name, Entry* entry) {
  *entry = reinterpret_cast<Entry>(module.resolve(name));
}

// The module's entries, loaded once; nullptr where the module is missing or incomplete.
const Entries* Module() {
  // A failed load is remembered too: the module is not looked for again while the program runs.
  static const Entries* const entries = []() -> const Entries* {
    // QLibrary's destructor does not unload the library, so the pointers in found stay valid after
    // this local is gone.
    QLibrary module(QString::fromStdString(ProgramFolder() + "/" + kPrintModule));
    static Entries found;
    Resolve(module, "QorNewPrinter", &found.newPrinter);
    Resolve(module, "QorDeletePrinter", &found.deletePrinter);
    Resolve(module, "QorHasPrinters", &found.hasPrinters);
    Resolve(module, "QorNewPrintDialog", &found.printDialog);
    Resolve(module, "QorNewPrintPreviewDialog", &found.previewDialog);
    Resolve(module, "QorNewPageSetupDialog", &found.pageSetupDialog);
    return found.Complete() ? &found : nullptr;
  }();
  return entries;
}

}  // namespace

void PrintSupport::PrinterDeleter::operator()(QPrinter* printer) const {
  if (printer) Module()->deletePrinter(printer);  // a printer came from the module
}

bool PrintSupport::Available() { return Module() != nullptr; }

PrintSupport::PrinterPtr PrintSupport::NewPrinter() {
  return PrinterPtr(Module() ? Module()->newPrinter() : nullptr);
}

bool PrintSupport::HasPrinters() { return Module() && Module()->hasPrinters(); }

std::unique_ptr<QDialog> PrintSupport::PrintDialog(QPrinter& printer, QWidget* parent) {
  return std::unique_ptr<QDialog>(Module() ? Module()->printDialog(&printer, parent) : nullptr);
}

// Only the address of paint is passed on. A lambda given directly becomes a temporary
// std::function that ends with the calling statement, too early for a dialog run afterwards.
std::unique_ptr<QDialog> PrintSupport::PreviewDialog(QPrinter& printer, QWidget* parent,
                                                     const std::function<void(QPrinter*)>& paint) {
  return std::unique_ptr<QDialog>(Module() ? Module()->previewDialog(&printer, parent, &paint) : nullptr);
}

std::unique_ptr<QDialog> PrintSupport::PageSetupDialog(QPrinter& printer, QWidget* parent) {
  return std::unique_ptr<QDialog>(Module() ? Module()->pageSetupDialog(&printer, parent) : nullptr);
}

}  // namespace qor
