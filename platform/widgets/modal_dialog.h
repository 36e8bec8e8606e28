#pragma once

class QDialog;

// Runs the suite's modal dialogs (and property sheets) so that tests can drive them.
//
// ExecModalDialog(dialog) runs dialog.exec() and logs the outcome to QOR_UI_LOG as
// {"caption":<window title>,"text":"","buttons":"dialog","answer":"OK"|"Cancel"}.
// While QOR_UI_ANSWERS is set the dialog is answered from that file, in the same sequence
// as the message boxes: as soon as its event loop runs, each answer "OK" calls the dialog's
// accept(), any other answer its reject(). A dialog whose accept() keeps it open (its
// checks failed, typically after a message box that took the next answer) gets the next
// answer; when the answers run out it is rejected. A dialog therefore fills its controls
// before its event loop starts (constructor or showEvent) and checks them in accept(), as
// it would with a user.
namespace qor {

// Returns QDialog::Accepted or QDialog::Rejected, as exec() does.
int ExecModalDialog(QDialog& dialog);

}  // namespace qor
