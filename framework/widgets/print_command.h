#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace qor {

// The three print commands of a view on the program's printer: kIdFilePrintDirect prints at
// once, kIdFilePrint after the print dialog's OK, kIdFilePrintPreview into the preview.
void RunPrintCommand(int command, QWidget* parent, const std::function<void(QPrinter*)>& print);

}  // namespace qor
