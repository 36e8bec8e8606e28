#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;

// The pieces the main program's dialogs are built of. Each control is named by its id.
namespace qor::dialog_parts {

// An edit that takes at most maxBytes CP932 bytes; a password edit hides its text.
QLineEdit* LimitedEdit(QDialog* dialog, const char* id, size_t maxBytes, bool password = false);

QPushButton* Button(QDialog* dialog, const char* id, const QString& text);

// The row of "OK" (id 1, default) and "ｷｬﾝｾﾙ" (id 2, rejects) at the bottom of layout.
// OK calls the dialog's accept(), where each dialog checks its controls.
QPushButton* AddOkCancel(QDialog* dialog, QBoxLayout* layout);

}  // namespace qor::dialog_parts
