/*
 * Turns both Enter keys into a signal and leaves other keys to the text editor.
 */
#include "boards/chat/widgets/chat_input_edit.h"

#include <QKeyEvent>

#include "messaging/common/widgets/body_byte_limit.h"

namespace qor {

CChatInputEdit::CChatInputEdit(QWidget* parent) : QPlainTextEdit(parent) {
  new BodyByteLimit(*this, kMaxBytes);
}

void CChatInputEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit enterPressed();
    // Returning before the base class keeps the line break out of the text.
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace qor
