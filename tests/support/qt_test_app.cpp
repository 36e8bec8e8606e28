#include "support/qt_test_app.h"

#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

namespace qor::test {

QApplication& App() {
  // Qt's own settings (a file dialog's last folder) go to a folder of this test process, not
  // to the shared home: a folder left there by another test would open the next dialog in it.
  static QTemporaryDir qtSettings;
  static const bool settingsMoved = [] {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
    return true;
  }();
  (void)settingsMoved;
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
