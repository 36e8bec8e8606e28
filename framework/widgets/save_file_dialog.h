#pragma once

#include <optional>
#include <string>

class QFileDialog;

namespace qor {

// Runs a Save As dialog set up by the caller and returns the chosen path; nothing when it
// was cancelled or the user kept an existing file. The question before replacing a file,
// "<path> は既に存在します。\n上書きしますか？" with the dialog's title as its caption, goes
// through the suite's message boxes rather than Qt's own, so that it is logged and can be
// answered from outside like every other.
std::optional<std::string> ChooseSaveFile(QFileDialog& dialog);

}  // namespace qor
