#pragma once

#include <QString>
#include <initializer_list>

class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the forms of the composers and viewers add to their frame and form: their buttons as
// commands, and the buttons that cut, copy and paste in their text.
namespace qor {

class CQorFrame;

enum class EditAction { kCut, kCopy, kPaste };

// WM_COMMAND with a form button's id (its objectName) presses that button, as a click would
// (nothing while it is disabled); a button the form has not made (nullptr) is left out.
void AddButtonCommands(CQorFrame& frame, std::initializer_list<QPushButton*> buttons);

// A form button (objectName id) that runs the action in edit.
QPushButton* EditButton(QWidget* parent, int id, EditAction action, QPlainTextEdit* edit);

}  // namespace qor
