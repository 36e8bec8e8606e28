#pragma once

#include <QString>
#include <initializer_list>

class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the windows of the message and telephone memo senders and of the message viewer
// add to their frame and form: the form buttons as commands, and the buttons that cut, copy
// and paste in their text.
namespace qor {

class CQorFrame;

enum class EditAction { kCut, kCopy, kPaste };

// WM_COMMAND with a form button's id presses that button, as a click would (nothing while it
// is disabled).
void AddButtonCommands(CQorFrame& frame, QWidget& form, std::initializer_list<int> ids);

// A form button (objectName id) that runs the action in edit.
QPushButton* EditButton(QWidget* parent, int id, EditAction action, QPlainTextEdit* edit);

}  // namespace qor
