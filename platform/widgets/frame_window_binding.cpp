#include "platform/widgets/frame_window_binding.h"

#include <QWidget>

#include "platform/window_registration.h"

namespace qor {

void BindFrameWindow(QWidget& frame, WindowRegistration& registration) {
  QWidget* window = &frame;
  QObject::connect(&registration, &WindowRegistration::closeRequested, window,
                   [window] { window->close(); });
  QObject::connect(&registration, &WindowRegistration::activationRequested, window, [window] {
    // As SW_RESTORE: a minimised window returns to the state it had before, any other
    // window to its normal size; a hidden one is shown.
    if (window->isMinimized()) {
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
      window->show();
    } else {
      window->showNormal();
    }
    window->raise();
    window->activateWindow();
  });
}

}  // namespace qor
