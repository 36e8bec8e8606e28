// Stands in for a viewer in a test program folder: appends "<own name> <command line>" as one
// line to $QOR_TEST_VIEWER_LOG and ends. With QOR_TEST_VIEWER_STAY set it stays, with a
// frame registered under its own name, and logs "message <number>" for each message posted
// to it and "close" when it closes.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/paths.h"
#include "platform/program_starter.h"
#include "platform/widgets/frame_window_binding.h"
#include "platform/window_registration.h"

namespace {

std::string logPath;

void Log(const std::string& line) {
  const std::string text = line + "\n";
  const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (write(fd, text.data(), text.size()) < 0) {
  }
  close(fd);
}

class Frame : public QWidget {
 protected:
  void closeEvent(QCloseEvent* event) override {
    Log("close");
    event->accept();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const char* path = std::getenv("QOR_TEST_VIEWER_LOG");
  if (!path) return 2;
  logPath = path;
  const std::string name = qor::LastPathComponent(argv[0]);
  Log(name + " " + qor::CommandLineText(argc, argv));
  if (!std::getenv("QOR_TEST_VIEWER_STAY")) return 0;
  QApplication app(argc, argv);
  Frame frame;
  qor::WindowRegistration registration(name);
  if (!registration.IsRegistered()) return 1;
  qor::BindFrameWindow(frame, registration);
  QObject::connect(&registration, &qor::WindowRegistration::messageReceived,
                   [](quint32 message, qint64, qint64) { Log("message " + std::to_string(message)); });
  frame.show();
  Log("registered");
  return app.exec();
}
