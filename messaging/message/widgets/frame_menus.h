#pragma once

#include <QString>
#include <initializer_list>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the windows of the message and telephone memo senders and of the message viewer
// add to their frame and form: a menu of their own in front of the frame's menus, and the
// form buttons that cut, copy and paste in their text.
namespace qor {

class CQorFrame;

// The frame's menu of that title ("表示(&V)"), or nullptr.
QMenu* FindFrameMenu(CQorFrame& frame, const QString& title);
// A new menu put first in the frame's menu bar ("送信(&S)", "ﾌｧｲﾙ(&F)").
QMenu* AddFrontMenu(CQorFrame& frame, const QString& title);
// The frame's "表示(&V)" as these windows have it: the two bars, a separator, then font.
// Their exit command lives in their own first menu, so it leaves this one.
void PutFontInViewMenu(CQorFrame& frame, QAction* font);

enum class EditAction { kCut, kCopy, kPaste };

// WM_COMMAND with a form button's id presses that button, as a click would (nothing while it
// is disabled).
void AddButtonCommands(CQorFrame& frame, QWidget& form, std::initializer_list<int> ids);

// A form button (objectName id) that runs the action in edit.
QPushButton* EditButton(QWidget* parent, int id, EditAction action, QPlainTextEdit* edit);

}  // namespace qor
