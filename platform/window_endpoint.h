#pragma once

#include <QObject>

// The D-Bus object of one registered frame. Calls are handed to the registration through
// the event loop, so each call returns at once and a handler may open a modal dialog.
namespace qor {

class WindowRegistration;

class WindowEndpoint : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.moruka.Window")

 public:
  explicit WindowEndpoint(WindowRegistration* owner);

 public slots:
  Q_SCRIPTABLE void Post(uint message, qlonglong wParam, qlonglong lParam);
  Q_SCRIPTABLE void Activate();

 private:
  WindowRegistration* owner_;
};

}  // namespace qor
