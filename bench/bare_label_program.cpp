// The twin of the start benchmark: a bare Qt program that shows one Japanese label in a window
// of a frame's first size and, as a frame does, can be reached on the session bus once its
// event loop runs.
#include <QApplication>
#include <QDBusConnection>
#include <QLabel>

#include <unistd.h>

namespace {

class ReadyProbe : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.moruka.Twin")

 public slots:
  Q_SCRIPTABLE void Post(uint, qlonglong, qlonglong) {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("ＭＯＲＵＫＡ"));
  ReadyProbe probe;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject("/twin", &probe, QDBusConnection::ExportScriptableSlots) ||
      !bus.registerService("org.moruka.StartTwin.p" + QString::number(getpid()))) {
    return 1;
  }
  label.resize(550, 450);  // a frame without a remembered placement
  label.show();
  return app.exec();
}

#include "bare_label_program.moc"
