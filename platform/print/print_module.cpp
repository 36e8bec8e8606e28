// The printer and its dialogs as a module of their own: the print support library costs every
// program's start its loading, and only a print needs it, so the suite loads it with the
// first print or print set-up (platform/widgets/print_support.cpp), not with the program.
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <functional>

#define QOR_EXPORT extern "C" __attribute__((visibility("default")))

QOR_EXPORT QPrinter* QorNewPrinter() { return new QPrinter; }

QOR_EXPORT void QorDeletePrinter(QPrinter* printer) { delete printer; }

QOR_EXPORT bool QorHasPrinters() { return !QPrinterInfo::availablePrinters().isEmpty(); }

QOR_EXPORT QDialog* QorNewPrintDialog(QPrinter* printer, QWidget* parent) {
  return new QPrintDialog(printer, parent);
}

// The preview asks for its pages through paint, which the caller keeps for the dialog's life.
QOR_EXPORT QDialog* QorNewPrintPreviewDialog(QPrinter* printer, QWidget* parent,
                                            const std::function<void(QPrinter*)>* paint) {
  auto* preview = new QPrintPreviewDialog(printer, parent);
  QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                   [paint](QPrinter* pages) { (*paint)(pages); });
  return preview;
}

QOR_EXPORT QDialog* QorNewPageSetupDialog(QPrinter* printer, QWidget* parent) {
  return new QPageSetupDialog(printer, parent);
}
