#include "main/widgets/main_program.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <string>

#include "main/main_app.h"
#include "main/widgets/initial_setup_dialog.h"
#include "main/widgets/login_dialog.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/password_input_dialog.h"
#include "main/widgets/session_end_handler.h"
#include "platform/message_box.h"
#include "platform/program_starter.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/widgets/widget_message_presenter.h"

namespace qor {
namespace {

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
  CMainApp app;
  auto* sessionEnd = new SessionEndHandler(application, app);
  app.trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
  CMainApp::Dialogs dialogs;
  dialogs.initialSetup = [](CMainApp& a) { return Accepted<InitialSetupDialog>(a); };
  dialogs.login = [](CMainApp& a) { return Accepted<LoginDialog>(a); };
  dialogs.passwordInput = [](CMainApp& a) {
    return PasswordInputDialog::AskAgainst(a.passwordHolder);
  };
  if (!app.InitInstance(CommandLineText(argc, argv), dialogs) || sessionEnd->Ended()) {
    app.DeleteLoginMarker();
    app.ExitInstance();
    return 0;
  }

  QObject::connect(&application, &QCoreApplication::aboutToQuit, &application,
                   [&app] { app.DeleteLoginMarker(); });
  int result = 0;
  {
    CMainFrame frame(app);
    sessionEnd->SetFrame(&frame);
    if (app.startIcon) {
      frame.showMinimized();
    } else {
      frame.show();
    }
    result = application.exec();
    sessionEnd->SetFrame(nullptr);
  }
  app.ExitInstance();
  return result;
}

}  // namespace qor
