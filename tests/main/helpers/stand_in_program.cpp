// A stand-in for a suite program in a test program folder: copied under a program's name,
// it registers a frame of that class and logs one JSON line per start (its command line
// with its arguments, and QOR_SHOW) and per message it receives, into QOR_STANDIN_LOG.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

#include "platform/program_starter.h"
#include "platform/window_registration.h"

namespace {

void Log(QJsonObject line) {
  const char* path = std::getenv("QOR_STANDIN_LOG");
  if (!path) return;
  line["program"] = QCoreApplication::applicationName();
  line["pid"] = static_cast<qint64>(QCoreApplication::applicationPid());
  QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) < 0) std::abort();
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  app.setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
  qor::WindowRegistration frame(app.applicationName().toStdString());
  QObject::connect(&frame, &qor::WindowRegistration::messageReceived,
                   [](quint32 message, qint64, qint64) { Log({{"message", static_cast<qint64>(message)}}); });
  QObject::connect(&frame, &qor::WindowRegistration::commandReceived,
                   [](quint32 id) { Log({{"command", static_cast<qint64>(id)}}); });
  QObject::connect(&frame, &qor::WindowRegistration::activationRequested,
                   [] { Log({{"activated", true}}); });
  QObject::connect(&frame, &qor::WindowRegistration::closeRequested, &app, [&app] {
    Log({{"closed", true}});
    app.quit();
  });
  const char* show = std::getenv("QOR_SHOW");
  QJsonArray arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  Log({{"line", QString::fromStdString(qor::CommandLineText(argc, argv))},
       {"arguments", arguments},
       {"show", QString::fromLocal8Bit(show ? show : "")},
       {"handle", static_cast<qint64>(frame.Handle())}});
  return app.exec();
}
