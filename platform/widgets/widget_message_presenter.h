#pragma once

#include "platform/message_box.h"

// The on-screen form of the suite's message boxes: a QMessageBox over the active window
// with the buttons はい/いいえ/キャンセル/OK, the request's icon, and the text always as
// plain text. Needs a QApplication.
namespace qor {

MessageAnswer PresentMessageBox(const MessageRequest& request);

// Makes PresentMessageBox the presenter of ShowMessage.
void InstallWidgetMessagePresenter();

}  // namespace qor
