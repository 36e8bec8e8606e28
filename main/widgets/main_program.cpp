#include "main/widgets/main_program.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QSystemTrayIcon>

#include <csignal>
#include <string>

#include "main/widgets/initial_setup_dialog.h"
#include "main/widgets/login_dialog.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/password_input_dialog.h"
#include "platform/widgets/modal_dialog.h"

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

CMainProgram::CMainProgram() : CQorAppT("QorMain") {}

void CMainProgram::InstallSessionEnd(QApplication& application) {
  QuitOnTerminate(application);
}

void CMainProgram::OnSessionEnd() { app_.AskEndWhereabouts(); }

bool CMainProgram::StartUp() {
  app_.trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
  CMainApp::Dialogs dialogs;
  dialogs.initialSetup = [](CMainApp& a) { return Accepted<InitialSetupDialog>(a); };
  dialogs.login = [](CMainApp& a) { return Accepted<LoginDialog>(a); };
  dialogs.passwordInput = [](CMainApp& a) {
    return PasswordInputDialog::AskAgainst(a.passwordHolder);
  };
  return app_.InitInstance(Args().iniName, dialogs);
}

bool CMainProgram::InitInstance() {
  if (!StartUp()) return false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] { app_.DeleteLoginMarker(); });
  return CreateMainWindow();
}

void CMainProgram::ExitInstance() { app_.ExitInstance(); }

std::unique_ptr<CQorDocument> CMainProgram::CreateProgramDocument() {
  auto document = std::make_unique<CQorDocument>(Program());
  document->SetTitle(QString::fromStdString(app_.FrameTitle()));
  return document;
}

std::unique_ptr<CQorFrame> CMainProgram::CreateFrame() { return std::make_unique<CMainFrame>(app_); }

void CMainProgram::ShowMainFrame() {
  if (app_.startIcon) {
    MainFrame()->showMinimized();
  } else {
    MainFrame()->show();
  }
}

}  // namespace qor
