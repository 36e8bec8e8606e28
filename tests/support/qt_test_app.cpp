/*
 * Creates the shared application on demand and polls conditions while pumping its events, so
 * queued signals and timers can make a condition come true.
 */
#include "support/qt_test_app.h"

#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

namespace qor::test {

QApplication& App() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "qor_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals may outlive the tests.
  return *new QApplication(argc, argv);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  App();
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeout.count()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

}  // namespace qor::test
