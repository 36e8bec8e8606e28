#pragma once

class QAction;
class QWidget;

namespace qor {

// OnUpdateCopy: the copy command is enabled while the visible body text control has a
// non-empty selection.
bool HasCopyableSelection(const QWidget* textControl);
void OnUpdateCopy(QAction* copy, const QWidget* textControl);

}  // namespace qor
