#include "main/widgets/main_program.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QSystemTrayIcon>

#include <csignal>
#include <string>

#include "main/main_app.h"
#include "main/widgets/initial_setup_dialog.h"
#include "main/widgets/login_dialog.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/password_input_dialog.h"
#include "platform/message_box.h"
#include "platform/program_starter.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/widgets/widget_message_presenter.h"

namespace qor {
namespace {

int termination[2] = {-1, -1};

void OnTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(termination[0], &byte, 1);
}

// The end of the desktop session reaches a program without a session manager as SIGTERM:
// leave through the event loop so that the login marker goes as at a regular exit.
void QuitOnTerminate(QApplication& application) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, termination) != 0) return;
  auto* notifier = new QSocketNotifier(termination[1], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, &QApplication::quit);
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

template <class Dialog, class... Args>
bool Accepted(Args&&... args) {
  Dialog dialog(std::forward<Args>(args)...);
  return ExecModalDialog(dialog) == QDialog::Accepted;
}

}  // namespace

int RunMainProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(true);
  InstallWidgetMessagePresenter();
  SetApplicationTitle(CMainApp::kProductName);
  QuitOnTerminate(application);

  CMainApp app;
  app.trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
  CMainApp::Dialogs dialogs;
  dialogs.initialSetup = [](CMainApp& a) { return Accepted<InitialSetupDialog>(a); };
  dialogs.login = [](CMainApp& a) { return Accepted<LoginDialog>(a); };
  dialogs.passwordInput = [](CMainApp& a) {
    return PasswordInputDialog::AskAgainst(a.passwordHolder);
  };
  if (!app.InitInstance(CommandLineText(argc, argv), dialogs)) {
    app.ExitInstance();
    return 0;
  }

  QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                   [&app](QSessionManager&) { app.AskEndWhereabouts(); });
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &application,
                   [&app] { app.DeleteLoginMarker(); });
  int result = 0;
  {
    CMainFrame frame(app);
    if (app.startIcon) {
      frame.showMinimized();
    } else {
      frame.show();
    }
    result = application.exec();
  }
  app.ExitInstance();
  return result;
}

}  // namespace qor
