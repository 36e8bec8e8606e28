#pragma once

class QWidget;

// Binds a frame's registration to its window: a posted WM_SYSCOMMAND/SC_CLOSE runs the
// frame's normal close (QWidget::close, so closeEvent decides), and an activation request
// restores it as SW_RESTORE does, raises and activates it. Commands and the other
// messages stay with the frame's own handlers of commandReceived and messageReceived.
namespace qor {

class WindowRegistration;

void BindFrameWindow(QWidget& frame, WindowRegistration& registration);

}  // namespace qor
