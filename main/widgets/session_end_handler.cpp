#include "main/widgets/session_end_handler.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>

#include "main/main_app.h"
#include "main/widgets/main_frame.h"

namespace qor {
namespace {

// The signal handler only writes a byte; the event loop does the rest.
int g_signalPipe[2] = {-1, -1};

void OnSessionSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

constexpr int kSessionSignals[] = {SIGTERM, SIGHUP};

}  // namespace

SessionEndHandler::SessionEndHandler(QApplication& application, CMainApp& app)
    : QObject(&application), app_(app) {
  QObject::connect(&application, &QGuiApplication::commitDataRequest, this,
                   [this](QSessionManager& manager) {
                     manager.allowsInteraction();
                     End();
                   });
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0) {
    return;  // without the pipe the signals keep their default: the program just ends
  }
  notifier_ = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
  QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (::read(g_signalPipe[1], bytes, sizeof bytes) > 0) {
    }
    End();
  });
  struct sigaction action {};
  action.sa_handler = OnSessionSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSessionSignals) sigaction(signal, &action, nullptr);
}

SessionEndHandler::~SessionEndHandler() {
  if (!notifier_) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (int signal : kSessionSignals) sigaction(signal, &action, nullptr);
  ::close(g_signalPipe[0]);
  ::close(g_signalPipe[1]);
  g_signalPipe[0] = g_signalPipe[1] = -1;
}

void SessionEndHandler::End() {
  if (ended_) return;
  ended_ = true;
  if (frame_) {
    app_.EndSession();
    frame_->EndSession();
  } else {
    // Still starting: no whereabouts were set yet, only a marker may have been made.
    app_.DeleteLoginMarker();
  }
  // Also ends a dialog or message box that is open at this moment.
  QCoreApplication::exit(0);
}

}  // namespace qor
