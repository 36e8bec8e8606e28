/*
 * Enables the copy command according to the selection in a text control. HasCopyableSelection
 * tries three Qt editor types in turn; a null, hidden or different widget counts as having no
 * selection, which disables the command.
 */
#include "framework/widgets/copy_command.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qor {

bool HasCopyableSelection(const QWidget* control) {
  if (!control || !control->isVisible()) return false;
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(control)) return plain->textCursor().hasSelection();
  if (auto* rich = qobject_cast<const QTextEdit*>(control)) return rich->textCursor().hasSelection();
  if (auto* line = qobject_cast<const QLineEdit*>(control)) return line->hasSelectedText();
  return false;
}

void OnUpdateCopy(QAction* copy, const QWidget* textControl) {
  if (copy) copy->setEnabled(HasCopyableSelection(textControl));
}

}  // namespace qor
