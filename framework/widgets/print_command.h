#pragma once

#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace qor {

struct ProgramContext;

// The three print commands of a view on the program's printer: kIdFilePrintDirect prints at
// once, kIdFilePrint after the print dialog's OK, kIdFilePrintPreview into the preview.
void RunPrintCommand(const ProgramContext& context, int command, QWidget* parent,
                     const std::function<void(QPrinter*)>& print);
// The same for a printout that can fail: a failure is told under caption
// ("印刷できませんでした").
void RunPrintCommand(const ProgramContext& context, int command, QWidget* parent,
                     const std::function<bool(QPrinter*)>& print, const std::string& caption);

}  // namespace qor
