// qor_frame LOG CLASS...: one registered frame per class, logging what reaches it.
// Test messages: WM_USER+500 opens a modal dialog, +501 closes it, +502 minimises the frame.

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/frame_window_binding.h"
#include "platform/window_registration.h"

namespace {

constexpr quint32 kOpenModal = qor::WM_USER + 500;
constexpr quint32 kCloseModal = qor::WM_USER + 501;
constexpr quint32 kMinimize = qor::WM_USER + 502;

// Set from argv[1] before the first frame exists, because Log opens this path anew for every line.
std::string logPath;

// Each line goes out in a single appending write and the file is closed again, so a reader sees it
// as soon as Log returns. If the file can't be opened, the line is dropped.
void Log(const std::string& line) {
  const std::string text = line + "\n";
  int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (write(fd, text.data(), text.size()) < 0) {
  }
  close(fd);
}

class Frame : public QWidget {
 public:
  explicit Frame(int index) : index_(index) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    Log("close " + std::to_string(index_));
    event->accept();
  }

 private:
  int index_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  QApplication app(argc, argv);
  logPath = argv[1];
  std::vector<std::unique_ptr<Frame>> frames;
  // Declared after frames, so destroyed before them: the handlers connected to a registration hold
  // plain pointers to its frame.
  std::vector<std::unique_ptr<qor::WindowRegistration>> registrations;
  // Shared by the handlers of all frames and non-null only while a dialog runs, so one dialog at
  // most is open in the whole process.
  QDialog* modal = nullptr;
  for (int i = 2; i < argc; ++i) {
    const int index = i - 2;
    auto frame = std::make_unique<Frame>(index);
    auto registration = std::make_unique<qor::WindowRegistration>(argv[i]);
    if (!registration->IsRegistered()) return 1;
    // Stays valid after the unique_ptr moves into the vector below, since the move leaves the
    // widget where it is.
    Frame* window = frame.get();
    qor::BindFrameWindow(*window, *registration);
    QObject::connect(registration.get(), &qor::WindowRegistration::messageReceived,
                     [&, index, window](quint32 message, qint64 wParam, qint64 lParam) {
                       // Logged before the message is acted on: kOpenModal's own line has no "
                       // modal" suffix when no dialog is open yet, while messages arriving during
                       // the dialog have it.
                       Log("message " + std::to_string(index) + " " + std::to_string(message) +
                           " " + std::to_string(wParam) + " " + std::to_string(lParam) +
                           (QApplication::activeModalWidget() ? " modal" : ""));
                       if (message == kOpenModal && !modal) {
                         QDialog dialog(window);
                         modal = &dialog;
                         Log("modal-open");
                         // Runs a nested event loop, so this handler stays on the stack while
                         // further messages come in. A kCloseModal handled in there calls
                         // reject(), which ends exec(); modal is then cleared before dialog goes
                         // out of scope.
                         dialog.exec();
                         modal = nullptr;
                         Log("modal-closed");
                       } else if (message == kCloseModal && modal) {
                         modal->reject();
                       } else if (message == kMinimize) {
                         window->showMinimized();
                       }
                     });
    QObject::connect(registration.get(), &qor::WindowRegistration::commandReceived,
                     [index](quint32 id) {
                       Log("command " + std::to_string(index) + " " + std::to_string(id));
                     });
    QObject::connect(registration.get(), &qor::WindowRegistration::activationRequested,
                     [index, window] {
                       Log("activated " + std::to_string(index) +
                           (window->isMinimized() ? " minimized" : " normal"));
                     });
    window->show();
    // Comes after the handlers are connected and the window is shown, so whoever reads the handle
    // from this line can post to it at once.
    Log("registered " + std::to_string(index) + " " + std::to_string(registration->Handle()));
    frames.push_back(std::move(frame));
    registrations.push_back(std::move(registration));
  }
  return app.exec();
}
