#pragma once

namespace qor {

// Qt's own dialogs (files, printing, fonts, colours) in Japanese, and a Japanese UI font as
// the default of every window that its settings give no font: the suite's texts are Japanese,
// and a Latin default font draws every Japanese glyph from a fallback font of other metrics.
// Call once the QApplication exists. False when Qt's Japanese translations are not installed
// (the dialogs then stay in English).
bool InstallJapaneseUi();

}  // namespace qor
