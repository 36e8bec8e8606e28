#pragma once

#include <QString>
#include <cstddef>

class QBoxLayout;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces every dialog of the suite is built of. Each control's objectName is its
// control id; a dialog declares its ids once, in its class, for itself and its test.
namespace qor {

// The ids of the suite's OK and Cancel buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class DialogButtons { kOk, kOkCancel };

// A label that shows its text as plain text, whatever it holds (user data never turns
// into rich text). id 0: a static text without an id.
QLabel* PlainLabel(const QString& text, QWidget* parent, int id = 0);

// An edit that takes at most maxBytes CP932 bytes; a password edit hides its text.
QLineEdit* LimitedEdit(QWidget* parent, int id, size_t maxBytes, bool password = false);

QPushButton* DialogButton(QWidget* parent, int id, const QString& text);

// Puts control over the rectangle (left, top, right, bottom), the way the forms give places.
void PlaceControl(QWidget* control, int left, int top, int right, int bottom);

// An editable combo box that takes its text as typed: no inline completion (a typed "佐藤"
// would turn unseen into a listed "佐藤商事") and no insertion into the list. Call it once
// the box has its line edit.
void TakeTextAsTyped(QComboBox* combo);

// The suite's button row at the end of layout: "OK" (id 1, default), with kOkCancel also
// "ｷｬﾝｾﾙ" (id 2, rejects). OK calls the dialog's accept(), where each dialog checks its
// controls. Returns the OK button.
QPushButton* AddDialogButtons(QDialog* dialog, QBoxLayout* layout,
                              DialogButtons buttons = DialogButtons::kOkCancel);

}  // namespace qor
